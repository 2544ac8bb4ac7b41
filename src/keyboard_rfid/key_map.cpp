#include "keyboard_rfid/key_map.h"

#include <linux/input-event-codes.h>

namespace quorv::keyboard_rfid {

std::optional<char> vk_to_hex_char(std::uint16_t code) {
    switch (code) {
        case KEY_1: case KEY_KP1: return '1';
        case KEY_2: case KEY_KP2: return '2';
        case KEY_3: case KEY_KP3: return '3';
        case KEY_4: case KEY_KP4: return '4';
        case KEY_5: case KEY_KP5: return '5';
        case KEY_6: case KEY_KP6: return '6';
        case KEY_7: case KEY_KP7: return '7';
        case KEY_8: case KEY_KP8: return '8';
        case KEY_9: case KEY_KP9: return '9';
        case KEY_0: case KEY_KP0: return '0';
        case KEY_A: return 'A';
        case KEY_B: return 'B';
        case KEY_C: return 'C';
        case KEY_D: return 'D';
        case KEY_E: return 'E';
        case KEY_F: return 'F';
        default: return std::nullopt;
    }
}

}  // namespace quorv::keyboard_rfid
