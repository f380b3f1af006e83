#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

namespace bw {

enum class Key {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Escape,
    Enter,
    Back,
    Count
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};  // pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

// Hears every change a source makes to the input, in the order made (a recording of the run).
class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void fingerSet(int fingerId, bool down, glm::vec2 position) = 0;
    virtual void keySet(Key k, bool down) = 0;
};

// What the player's fingers and keys did this frame. The primary pointer is the first finger (or
// the mouse's left button).
class Input {
public:
    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    glm::vec2 pointerPosition() const { return pointerPosition_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }

    bool keyDown(Key k) const { return keysDown_[size_t(k)]; }
    bool keyHeld(Key k) const { return keysHeld_[size_t(k)]; }

    // Sources feed the state once per frame, between beginFrame and the frame's hooks.
    void beginFrame();
    void setFinger(int fingerId, bool down, glm::vec2 position);
    void setKey(Key k, bool down);
    // Every finger down is cancelled: gone by the next frame, and never seen lifting, so a stroke
    // cut off by the app going away is not taken up again when it comes back.
    void cancelTouches();
    // Null for none.
    void setObserver(InputObserver* observer) { observer_ = observer; }

private:
    void refreshPointer();

    std::vector<Touch> touches_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    glm::vec2 pointerPosition_{0};
    int primaryFinger_ = -1;
    std::array<bool, size_t(Key::Count)> keysDown_{}, keysHeld_{};
    InputObserver* observer_ = nullptr;
};

// Something that feeds Input each frame: the scripted source in tests, the window in play.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(Input& input, int frame) = 0;
};

}  // namespace bw
