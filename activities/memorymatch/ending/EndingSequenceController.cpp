/*
 * Builds the ending as a tree of rows, groups and cards, then plays it from the top down. Layout
 * decides which cards go where, Initialize creates one row for each entry, and PlaySequence waits
 * for the rows before the confetti. Start events travel the other way, from card to group to row
 * to here, where they become sounds. The row list is shared by building, playing and disposal.
 */
#include "activities/memorymatch/ending/EndingSequenceController.h"

#include "activities/memorymatch/MemoryMatchTemplates.h"
#include "activities/memorymatch/Sounds.h"
#include "activities/memorymatch/ending/EndingChildren.h"
#include "activities/memorymatch/ending/EndingSequenceRow.h"
#include "core/effects/ConfettiController.h"
#include "core/prefabs/PrefabCacher.h"
#include "core/utility/ListExtensions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>

namespace marivel::memorymatch {

EndingSequenceController* EndingSequenceController::Create(const StoryMemoryMatchDesignData& design,
                                                           engine::Transform* parentTransform) {
    auto* ending = PrefabCacher::CreateInstance<EndingSequenceController>(
        MemoryMatchTemplates::EndingController, parentTransform);
    if (ending) {
        ending->Initialize(design);
    }
    return ending;
}

// Deals the groups out in order, so card order decides the place on screen. With 14 cards, groups
// of 2 and rows of 3, 3, 2, 2, the seven groups fall as 3, 3, 1, 0. Every count yields a row, even
// an empty one, and groups beyond the sum of the counts are left out.
std::vector<std::vector<std::vector<CardDesignData>>>
EndingSequenceController::Layout(const std::vector<CardDesignData>& cards,
                                 const std::vector<int>& groupsInEachRow, int groupSize) {
    // The size is raised to at least 1 before the cast, as a negative value would turn into a huge
    // unsigned one.
    auto groups =
        Utility::ListExtensions::SplitIntoSublists(cards, static_cast<std::size_t>(std::max(groupSize, 1)));
    std::vector<std::vector<std::vector<CardDesignData>>> rows;
    std::size_t next = 0;
    for (int count : groupsInEachRow) {
        std::vector<std::vector<CardDesignData>> row;
        for (int i = 0; i < count && next < groups.size(); ++i) {
            row.push_back(groups[next++]);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Old rows are destroyed first, so a second call replaces the rows instead of adding to them.
void EndingSequenceController::Initialize(const StoryMemoryMatchDesignData& design) {
    DestroyChildrenNow(_endingSequenceRowContainer.Get());
    _endingSequenceRows.clear();
    for (const auto& groups : Layout(design.cards, _groupsInEachRow, _groupSize)) {
        auto* row = EndingSequenceRow::Create(
            groups, _endingSequenceRowContainer ? &_endingSequenceRowContainer->transform() : nullptr);
        if (!row) {
            continue;
        }
        // The number is the list size before this row is added, so names run from "Row 0" without
        // gaps even when a row could not be made.
        row->gameObject()->setName("Row " + std::to_string(_endingSequenceRows.size()));
        row->EventGroupAnimationStart.Subscribe([this] { OnGroupAnimationStarted(); });
        row->EventCardAnimationStart.Subscribe([this] { OnCardAnimationStarted(); });
        _endingSequenceRows.emplace_back(row);
    }
    _confettiController = engine::Ref<ConfettiController>(ConfettiController::Create());
}

// With the default delays, a group of two cards takes about 0.45 seconds, so ten groups take about
// 4.5 and the whole sequence about 6.5, plus the single-frame waits.
engine::Routine<> EndingSequenceController::PlaySequence() {
    co_await AnimateRowsIn();
    Sounds::Play(Sounds::WinConfetti);
    if (_confettiController) {
        _confettiController->Play();
    }
    co_await engine::WaitForSeconds{TailSeconds};
}

engine::Routine<> EndingSequenceController::AnimateRowsIn() {
    co_await engine::NextFrame{};
    // A copy: a dispose during the sequence empties the list but leaves the objects.
    auto rows = _endingSequenceRows;
    // Rows play strictly one after another. The sounds depend on the position alone, so the first
    // and third places sound even if their row is gone.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i == 0) {
            Sounds::Play(Sounds::WinCelebrate1);
        } else if (i == 2) {
            Sounds::Play(Sounds::WinCelebrate2);
            Sounds::Play(Sounds::WinApplaud);
        }
        if (rows[i]) {
            co_await rows[i]->StartRoutine(rows[i]->AnimateGroupsIn());
        }
    }
}

// Picks one of the pair sounds at random for each group that starts.
void EndingSequenceController::OnGroupAnimationStarted() {
    int pick = engine::Random::Range(0, static_cast<int>(_winPairSounds.size()));
    Sounds::Play(_winPairSounds[static_cast<std::size_t>(pick)].c_str());
}

void EndingSequenceController::OnCardAnimationStarted() {
    Sounds::Play(Sounds::FlipFront);
}

void EndingSequenceController::Dispose() {
    for (const auto& row : _endingSequenceRows) {
        if (row) {
            row->Dispose();
        }
    }
    _endingSequenceRows.clear();
    if (_confettiController) {
        _confettiController->ScheduleForDisposal();
    }
}

} // namespace marivel::memorymatch
