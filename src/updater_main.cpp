#include "update/updater_install.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return quorv::update::run_updater(std::vector<std::string>(argv + 1, argv + argc));
}
