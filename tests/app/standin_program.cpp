// Stands in for the loader or the client in the hand-off tests: writes its arguments (after the
// program name), one a line, to the file named by ZAD_STANDIN_RECORD and exits. The file appears
// whole (written beside it, then renamed), so a test may read it as soon as it exists.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const char* record = std::getenv("ZAD_STANDIN_RECORD");
    if (record == nullptr)
        return 64;
    const std::string partial = std::string(record) + ".part";
    std::FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr)
        return 65;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    std::fclose(file);
    return std::rename(partial.c_str(), record) == 0 ? 0 : 66;
}
