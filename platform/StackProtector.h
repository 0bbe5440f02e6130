#pragma once

namespace Frame {

// Seeds the canary that the compiler's stack protector checks, from the system's random number
// generator. Call it first thing, before the C run-time library starts, and after the DLL search
// order is set: on Windows the generator may load a DLL of its own.
void SeedStackProtector();

}  // namespace Frame
