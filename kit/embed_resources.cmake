# Writes a C++ file holding the text of every dialog resource file of DIR, so that the programs
# need no resource file at run time. Called at build time with -DDIR=... -DOUT=...
file(GLOB files "${DIR}/*.dlg")
list(SORT files)
set(body "")
set(count 0)
foreach(f ${files})
  file(READ "${f}" content)
  get_filename_component(name "${f}" NAME)
  string(APPEND body "    {\"${name}\", R\"kyboResource(${content})kyboResource\"},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUT}.tmp" "// Generated from resources/*.dlg at build time; do not edit.
namespace kit {
struct ResourceText {
  const char* file;
  const char* text;
};
extern const ResourceText kResourceTexts[];
extern const int kResourceTextCount;
const ResourceText kResourceTexts[] = {
${body}    {\"\", \"\"},
};
const int kResourceTextCount = ${count};
}  // namespace kit
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
