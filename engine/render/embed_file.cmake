# cmake -DINPUT=font.ttf -DOUTPUT=font.cpp -DFUNCTION=name -DNAMESPACE=ns -DHEADER=path -P embed_file.cmake
# Writes a C++ file defining `std::span<const unsigned char> NAMESPACE::FUNCTION()` over the
# bytes of INPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by embed_file.cmake; do not edit.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\n\nnamespace {\n"
  "const unsigned char kBytes[] = {\n${bytes}\n};\n}  // namespace\n\n"
  "std::span<const unsigned char> ${FUNCTION}() { return {kBytes, sizeof(kBytes)}; }\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
