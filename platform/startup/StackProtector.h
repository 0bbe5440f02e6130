#pragma once

// For a function that must run before the canary is seeded, or that changes it: a check on its own
// return would compare against a value that was not there when it was entered.
#if defined(_MSC_VER)
#define FRAME_NO_STACK_PROTECTOR __declspec(safebuffers)
#else
#define FRAME_NO_STACK_PROTECTOR __attribute__((no_stack_protector))
#endif

namespace Platform {

// Seeds the canary that the compiler's stack protector checks, from the system's random number
// generator. Call it first thing, before the C run-time library starts, and only once the DLL
// search order is System32 alone: the generator is looked up, not imported, and on Windows that
// look-up loads a DLL that is not one of the KnownDLLs.
void SeedStackProtector();

}  // namespace Platform
