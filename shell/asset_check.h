#pragma once
// Checks every file the pages load: the layouts, each picture and sheet they name and its twin at
// twice the size where there is one, every sound, and the narration cards' words.

#include <string>
#include <vector>

namespace kuprevi {

struct AssetProblem {
    std::string path, what, expected;
};

// The layout files and the sound list, relative to the assets directory.
const std::vector<std::string>& layoutFiles();
inline const char* soundListFile() { return "layout/sounds.json"; }

// Every file the pages load, from the layout files and the sound list, each with what it must be.
// One problem per bad file; *filesChecked counts every file looked at.
std::vector<AssetProblem> checkAssets(const std::string& assetsDir, int* filesChecked);

// One line for a problem: "images/s1/kata1.png: 2093 x 149 pixels, expected at least 2392 x 149 ..."
std::string describe(const AssetProblem& problem);

}  // namespace kuprevi
