#pragma once

#include "2_games/tienlen/TLMNScreen.h"

// The dem la table: the Tien len table with a fixed-pixel layout and its own answers. Taps suggest in or out
// of turn (four consecutive pairs out of turn light the throw button and bring the arrow over it), four of a
// kind comes before three consecutive pairs on a single two, the player who keeps the lead keeps the set on
// the table until the next round, a player who goes out shows the remaining cards at once, and there is no
// finished-match state: taps run suggestions at any time. The move rules and finders are Tien len's.
class TLDLScreen : public TLMNScreen {
public:
    static constexpr const char* kSceneName = "TLDLScreen";
    static engine::Scene* createScene();
    static TLDLScreen* create();

    bool get_tl_is_finish_match() const override { return false; }
    void set_tl_is_finish_match(bool) override {}

    void resetPositionUser() override;
    void onGameFinished() override;
    void optimizeSuggestFight(int card) override;
    void showSuggestFight() override;
    void showArrowBoLuot() override;

protected:
    void initTLMNConfig() override;
    bool spinnerTimesOut() const override { return false; }
    float restingY() const override { return 53.2f; }
    float raisedY() const override { return 72; }
    float suggestedY() const override;
    float handStartX() const override { return 150; }
    float handStep(int held) const override;
    float tableCardSpacing() const override { return 50; }
    float restoredTableScale() const override { return 0.6f; }
    float flightSeconds(bool own, int index, const engine::Vec2& from, const engine::Vec2& to) const override;
    void liftPreviousCard(Card* card) override;
    float dealInterval() const override { return 0.1f; }
    float backFlightSeconds() const override { return 0.2f; }
    float statusY() const override;
    float countdownRise() const override { return 0; }
    void dropCounter(int index, int thrown) override;
    engine::Vec2 throwButtonPoint(const engine::Size& size) const override;
    void styleButtonTitle(engine::ui::Button* button) const override;
    void startArrow() override;
    bool refusalToastBackdrop() const override { return true; }
    EndCardsLayout endCardsLayout() const override;

    void afterCardTapped(int card, bool nowSelected) override;
    void onCardTouch(int card, int type) override;
    void onThrowCards(const connection_object& obj) override;
    void onFinish(const connection_object& obj) override;
};
