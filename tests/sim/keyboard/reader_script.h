#pragma once

#include <linux/input-event-codes.h>

#include <map>
#include <string>

namespace quorv::sim {

// Lines of a keyboard script (the scripted source of QUORV_KEYBOARD_INPUT) for the desktop reader.
inline constexpr const char* reader_name = "/dev/input/event7 VID_FFFF&PID_0035 RFID Reader";

// "key H CODE 1" and "key H CODE 0" for each character of a tag, then Enter.
inline std::string typed_tag(int handle, const std::string& tag) {
    static const std::map<char, int> codes = {{'0', KEY_0}, {'1', KEY_1}, {'2', KEY_2}, {'3', KEY_3}, {'4', KEY_4},
                                              {'5', KEY_5}, {'6', KEY_6}, {'7', KEY_7}, {'8', KEY_8}, {'9', KEY_9},
                                              {'A', KEY_A}, {'B', KEY_B}, {'C', KEY_C}, {'D', KEY_D}, {'E', KEY_E},
                                              {'F', KEY_F}};
    std::string lines;
    for (char c : tag) {
        const std::string code = std::to_string(codes.at(c));
        lines += "key " + std::to_string(handle) + " " + code + " 1\nkey " + std::to_string(handle) + " " + code + " 0\n";
    }
    return lines + "key " + std::to_string(handle) + " " + std::to_string(KEY_ENTER) + " 1\n";
}

}  // namespace quorv::sim
