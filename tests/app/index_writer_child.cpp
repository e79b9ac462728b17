// A process that writes one index file through the program's writer and ends; the kill
// test ends it at random moments. Arguments: the host folder (drive C:), the number of
// records, the letter that fills them, and "backup" to keep the old file as WEB.BAK.
#include "platform/lifecycle.h"
#include "store/index_writer.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    std::string error;
    if (!platform::dosStartup({std::string("C=") + argv[1]}, error)) {
        std::fputs(error.c_str(), stderr);
        return 2;
    }
    const int count = std::stoi(argv[2]);
    vellory::IndexEntry entry;
    entry.setField(vellory::Field::Name, std::string(60, argv[3][0]));
    const std::vector<vellory::IndexEntry> entries(static_cast<std::size_t>(count), entry);
    const bool backup = argc > 4 && std::string(argv[4]) == "backup";
    return vellory::writeIndexFile("C:\\WEB.IDX", entries, backup ? "C:\\WEB.BAK" : "");
}
