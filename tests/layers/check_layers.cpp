// Checks the include lines of the source tree against the layer rules; CTest runs it on our tree.
// Exit status 0 when every include keeps to its layer, 1 with one line per offending include,
// 2 when the folder holds no sources at all (a wrong path must not pass as a clean tree).
#include "include_rules.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: check_layers SOURCE_ROOT\n";
        return 2;
    }
    const layers::TreeReport report = layers::checkTree(argv[1]);
    if (report.files == 0) {
        std::cerr << "check_layers: no sources below '" << argv[1] << "' (engine/, game/, content/, app/)\n";
        return 2;
    }
    for (const auto& v : report.violations)
        std::cerr << v.message << "\n";
    std::cout << report.files << " files, " << report.includes << " includes, " << report.violations.size()
              << " that break the layers\n";
    return report.violations.empty() ? 0 : 1;
}
