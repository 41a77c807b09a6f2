#pragma once

#include "controls/AttachedControl.h"
#include "controls/ValuePair.h"

#include <cstdint>
#include <string>

// An owner-drawn two-state button with a label for each state: pressed look in state 1,
// raised look in state 0. Every press flips the state once and shows it while the button is
// still held; the panel learns of it from the click sent on release.
class CToggleButton : public CAttachedControl {
public:
    // The labels of state 0 and state 1 as string-table ids.
    CToggleButton(int label0Id, int label1Id);

    void SetValuePair(const CValuePair* pair) { pair_ = pair; }
    const CValuePair* GetValuePair() const { return pair_; }

    int State() const { return state_; }
    // Shows the state at once.
    void SetState(int state);
    // Back to the state shown before the last press: for a click the panel does not act on, so
    // that the label changes only with the command.
    void RevertPress();
    // The instrument value of the current state; without a value pair the state itself.
    std::int16_t StateValue() const;
    // State 1 when v is above the mean of the pair's two values, else state 0.
    void SetFromValue(double v);

    const std::string& Label0() const { return label0_; }
    const std::string& Label1() const { return label1_; }

    void DrawItem(gui::Control& control, gui::Painter& painter,
                  const gui::DrawItemState& state) override;
    bool MouseDown(gui::Control& control, gui::Point point) override;
    bool DoubleClick(gui::Control& control, gui::Point point) override;
    bool SpaceDown(gui::Control& control) override;

private:
    void FlipAtOnce(gui::Control& control);
    const CValuePair& Pair() const;

    int state_ = 0;
    std::string label0_;
    std::string label1_;
    bool flipPending_ = false;
    int stateBeforePress_ = 0;
    const CValuePair* pair_ = nullptr;
};
