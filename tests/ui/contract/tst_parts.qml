import QtQuick
import QtTest
import Quorv

// The small shared parts: the button's size and states, and the change watch's deferral.
Item {
    width: 400
    height: 400

    FlatButton { id: short_button; x: 10; y: 10; text: "OK" }
    FlatButton { id: long_button; x: 10; y: 50; text: "Zamknij bez instalowania aktualizacji" }
    FlatButton { id: tall_button; x: 10; y: 100; width: 120; height: 44; text: "Anuluj" }
    SignalSpy { id: clicks; target: short_button; signalName: "clicked" }

    property int watched: 0
    property int reactions: 0
    ChangeWatch { value: watched; onReact: ++reactions }
    property int other_value: 0
    property int other_reactions: 0
    ChangeWatch { value: other_value; onReact: ++other_reactions }

    TestCase {
        name: "Parts"
        when: windowShown

        function caption(button) { return findChild(button, "caption") }

        function test_width_is_seventy_or_the_caption() {
            compare(short_button.width, 70)
            compare(short_button.height, 30)
            verify(caption(long_button).implicitWidth > 70)
            compare(long_button.width, caption(long_button).implicitWidth)
        }

        function test_caption_is_centred_at_any_height() {
            const text = caption(tall_button)
            compare(text.x, (120 - text.width) / 2)
            compare(text.y, (44 - text.height) / 2)
        }

        function test_disabled_button_is_faint_and_inert() {
            clicks.clear()
            short_button.enabled = false
            compare(short_button.opacity, 0.5)
            mouseClick(short_button)
            compare(clicks.count, 0)
            short_button.enabled = true
            compare(short_button.opacity, 1)
            mouseClick(short_button)
            compare(clicks.count, 1)
        }

        function test_pressed_shade_wins_over_hover() {
            const body = short_button.children[0]
            const rest = short_button.rest_color
            mouseMove(short_button, 35, 15)
            tryCompare(body, "color", Qt.darker(rest, 1.06))
            mousePress(short_button, 35, 15)
            tryCompare(body, "color", Qt.darker(rest, 1.2))
            mouseRelease(short_button, 35, 15)
            mouseMove(short_button, 300, 300)
            tryCompare(body, "color", rest)
        }

        function test_change_watch_reacts_once_a_turn_to_a_real_change() {
            reactions = 0
            other_reactions = 0
            watched = 1
            watched = 2
            compare(reactions, 0, "deferred to the next turn")
            wait(0)
            compare(reactions, 1, "two changes in one turn: one reaction")
            compare(other_reactions, 0, "another watch is not touched")
            watched = 3
            watched = 2
            wait(0)
            compare(reactions, 1, "back to the value seen last: nothing")
            other_value = 5
            watched = 4
            wait(0)
            compare(reactions, 2)
            compare(other_reactions, 1)
        }
    }
}
