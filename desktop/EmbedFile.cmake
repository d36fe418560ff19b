# Turns a file into a C++ source holding its bytes: cmake -DINPUT=file -DOUTPUT=file.cpp -P this.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
math(EXPR size "${length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Written by desktop/EmbedFile.cmake from ${INPUT}.
#include \"engine/runtime/WindowIcon.h\"

namespace jobsite {
namespace {
const unsigned char kBytes[${size}] = {
    ${bytes}
};
} // namespace

std::span<const unsigned char> windowIconPng() {
    return {kBytes, sizeof kBytes};
}

} // namespace jobsite
")
