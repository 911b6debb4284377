# Writes a C++ source holding content/world.json as one raw string literal, so
# the default world travels inside the program (the browser build has no files
# to read). Run at build time: cmake -DINPUT=world.json -DOUTPUT=out.cpp -P this.
file(READ "${INPUT}" text)

# The literal ends at )delimiter" ; pick a delimiter the file never contains.
set(delimiter "world")
set(n 0)
string(FIND "${text}" ")${delimiter}\"" clash)
while(NOT clash EQUAL -1)
  math(EXPR n "${n} + 1")
  set(delimiter "world${n}")
  string(FIND "${text}" ")${delimiter}\"" clash)
endwhile()

file(WRITE "${OUTPUT}"
"// Generated from content/world.json when it changes; edit that file instead.
#include \"content/world_builder.h\"

namespace content {

const std::string& DefaultWorldText() {
    static const std::string text = R\"${delimiter}(${text})${delimiter}\";
    return text;
}

}  // namespace content
")
