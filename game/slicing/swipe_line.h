#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace bw {

class AttackController;
class CameraController;
class SliceResolver;
class SwordTrail;
class Image;
class PlayerAnim;

// The swipe line: cuts a held stroke into per-frame segments and hands each one to the slice
// resolver in the way that fits the ninja's state. Removed when the level ends, so strokes stop.
class SwipeLine : public Component {
public:
    // Screen positions in pixels (z always 0).
    glm::vec3 startPoint{0};
    glm::vec3 endPoint{0};
    glm::vec3 lastPointAfterSlice{0};
    // Paces slicing while the finger is held; a held finger sends nothing for the first 0.2 s.
    float timer = 0.2f;
    // Extra slicing-mode line i runs from extraStartCircle[i] to extraEndCircle[i]; there are as
    // many as extraBetweenLines holds.
    std::vector<Ref<Image>> extraStartCircle;
    std::vector<Ref<Image>> extraEndCircle;
    std::vector<Ref<Image>> extraBetweenLines;
    // Set while the settings panel is open.
    bool settingsOpened = false;

    Ref<AttackController> attackController;
    Ref<SliceResolver> sliceResolver;
    Ref<SwordTrail> swordTrail;
    Ref<PlayerAnim> playerAnim;
    Ref<CameraController> cameraController;

    // One slicing-mode cut along startPoint→endPoint, and one along each extra line.
    void sliceAlongStroke(bool critSlice);
    // Kept for callers; slicing is never blocked from here.
    void enableSlicingBlock(bool status);

    void onFingerDown();
    void onFingerMoved();
    // Accepts the segment startPoint→endPoint when long enough and dispatches it.
    void sendSegment();

    // The shortest accepted finger motion in pixels: about 3 mm at the screen's dpi.
    static float minimumSegmentLength(float dpi);

protected:
    void awake() override;
    void update() override;
};

}  // namespace bw
