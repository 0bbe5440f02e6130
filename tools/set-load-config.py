#!/usr/bin/env python3
"""Enters the program's load-configuration directory in its PE header, after the link.

    set-load-config.py PROGRAM.exe PROGRAM.map

GNU ld (binutils 2.40) links the structure _load_config_used (app/LoadConfig.cpp) into the program
but leaves the header's load-configuration entry empty, so Windows would never read it. This reads
the structure's address from the linker's map, checks that the bytes there are that structure,
sets the entry (data directory 10) to its address and size, and recomputes the header's checksum.
It changes nothing else, and running it again gives the same bytes, so builds stay reproducible.
"""

import re
import struct
import sys

LOAD_CONFIG_ENTRY = 10
DEPENDENT_LOAD_FLAGS_OFFSET = 0x4E
LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x800


def fail(message):
    sys.exit(f"set-load-config.py: {message}")


def symbol_address(map_text, name):
    found = re.findall(r"^\s+0x([0-9a-fA-F]+)\s+" + re.escape(name) + r"\s*$", map_text, re.M)
    if len(found) != 1:
        fail(f"{name} is not in the map once (found {len(found)} times)")
    return int(found[0], 16)


def pe_checksum(image, checksum_offset):
    """The PE checksum: 16-bit one's-complement-style sum of the file, the field itself as 0, plus
    the file's length."""
    data = image[:checksum_offset] + b"\0\0\0\0" + image[checksum_offset + 4:]
    if len(data) % 2:
        data += b"\0"
    total = 0
    for (word,) in struct.iter_unpack("<H", data):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(image)) & 0xFFFFFFFF


def main():
    if len(sys.argv) != 3:
        fail("usage: set-load-config.py PROGRAM.exe PROGRAM.map")
    program, map_file = sys.argv[1], sys.argv[2]
    with open(map_file, encoding="utf-8", errors="replace") as f:
        address = symbol_address(f.read(), "_load_config_used")
    with open(program, "rb") as f:
        image = bytearray(f.read())

    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        fail(f"{program} is not a PE file")
    sections = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    if struct.unpack_from("<H", image, optional)[0] != 0x20B:
        fail(f"{program} is not a 64-bit program")
    image_base = struct.unpack_from("<Q", image, optional + 24)[0]
    checksum_offset = optional + 64
    directory_count = struct.unpack_from("<I", image, optional + 108)[0]
    if directory_count <= LOAD_CONFIG_ENTRY:
        fail(f"{program} has no load-configuration entry in its header")
    entry = optional + 112 + 8 * LOAD_CONFIG_ENTRY

    # The file offset of the structure, through the section that holds its address.
    rva = address - image_base
    offset = None
    table = optional + optional_size
    for i in range(sections):
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from(
            "<IIII", image, table + 40 * i + 8)
        if virtual_address <= rva < virtual_address + min(virtual_size, raw_size):
            offset = raw_offset + rva - virtual_address
    if offset is None:
        fail(f"_load_config_used at {address:#x} lies in no section of {program}")
    size = struct.unpack_from("<I", image, offset)[0]
    flags = struct.unpack_from("<H", image, offset + DEPENDENT_LOAD_FLAGS_OFFSET)[0]
    if size < DEPENDENT_LOAD_FLAGS_OFFSET + 2 or flags != LOAD_LIBRARY_SEARCH_SYSTEM32:
        fail(f"the bytes at {address:#x} are not our load configuration (size {size:#x}, "
             f"flags {flags:#x}): map and program differ?")

    struct.pack_into("<II", image, entry, rva, size)
    struct.pack_into("<I", image, checksum_offset, pe_checksum(image, checksum_offset))
    with open(program, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main()
