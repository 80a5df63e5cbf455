#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

// A timeline of tweens and callbacks. The sequence drives the tweens added to
// it (the manager no longer does); it loops, pauses, completes and dies like
// any tween, and its children end with it.
//
// Its own timeline is linear unless SetEase is called. Build it before its
// first update: additions to a sequence that has started are ignored.
// Incremental loops of a sequence play like Restart loops.
class Sequence : public Tween {
public:
    Sequence();

    // After everything added so far.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the same time as the most recently added tween.
    Sequence& Join(std::shared_ptr<Tween> tween);
    // At a given time of the sequence, without moving the append point.
    Sequence& Insert(double atTime, std::shared_ptr<Tween> tween);
    // Moves the append point on by this many seconds.
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(Callback callback);
    Sequence& InsertCallback(double atTime, Callback callback);

protected:
    void Render(int loop, double local) override;
    void LoopRestarted() override;
    void Rewind() override;
    void Ended(bool withCallbacks) override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<Tween> tween;
        Callback callback;
        bool fired = false;
    };

    bool CanAdd(const std::shared_ptr<Tween>& tween) const;
    void AddItem(Item item);
    void MoveTo(double position);

    std::vector<Item> items_;
    double lastStart_ = 0.0;
    double position_ = 0.0;
};

} // namespace engine
