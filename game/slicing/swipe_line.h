#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/time/sequence.h"

namespace bw {

class AttackController;
class CameraController;
class LineScanner;
class PlayerSounds;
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
    // Paces slicing while the finger is held; a held finger sends nothing for the first 0.2 s.
    float timer = 0.2f;  // seconds of game time
    // Extra slicing-mode line i runs from extraStartCircle[i] to extraEndCircle[i]; there are as
    // many as extraBetweenLines holds.
    std::vector<Ref<Image>> extraStartCircle;
    std::vector<Ref<Image>> extraEndCircle;
    std::vector<Ref<Image>> extraBetweenLines;

    Ref<AttackController> attackController;
    Ref<SliceResolver> sliceResolver;
    Ref<SwordTrail> swordTrail;
    Ref<PlayerAnim> playerAnim;
    Ref<CameraController> cameraController;
    Ref<LineScanner> lineScanner;
    Ref<PlayerSounds> playerSounds;

    // One slicing-mode cut along startPoint→endPoint, and one along each extra line.
    void sliceAlongStroke(bool critSlice);

    void onFingerDown();
    void onFingerMoved();
    // Accepts the segment startPoint→endPoint when long enough and dispatches it.
    void sendSegment();
    // Where the last accepted segment ended; the next one is measured from there.
    glm::vec3 lastAcceptedPoint() const { return lastAcceptedPoint_; }
    // The next segment is measured from `point` (screen pixels), as if a segment had ended there.
    void restartStrokeAt(glm::vec2 point);

    // Strokes that were scanned and crossed nothing; each one sounded a miss.
    int missedStrokes() const { return missedStrokes_; }

    // The shortest accepted finger motion in pixels: about 3 mm at the screen's dpi.
    static float minimumSegmentLength(float dpi);

protected:
    void awake() override;
    void update() override;

private:
    // Sounds a miss once the stroke's last piece has been scanned, when no scan since the finger
    // went down crossed anything.
    Sequence soundIfMissed(int crossingsAtDown);

    glm::vec3 lastAcceptedPoint_{0};
    glm::vec3 strokeOrigin_{0};  // where the finger went down
    int scannedPieces_ = 0;      // of the stroke being drawn, sent while the ninja could attack
    int crossingsAtDown_ = 0;    // the scanner's count when the finger went down
    int missedStrokes_ = 0;
};

}  // namespace bw
