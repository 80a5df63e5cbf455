/*
 * Command line entry to the packer: exits with 2 for a wrong argument count, 1 with the packer's
 * message on failure, otherwise 0.
 */
#include "tools/ContentPacker.h"

#include <iostream>

// marivel_content_packer <source folder> <output folder>
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: marivel_content_packer <source folder> <output folder>\n";
        return 2;
    }
    std::string error;
    if (!tools::ContentPacker().Pack(argv[1], argv[2], error)) {
        std::cerr << "marivel_content_packer: " << error << "\n";
        return 1;
    }
    return 0;
}
