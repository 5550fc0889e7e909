/*
 * Pins the registry of sound effects, in which an entry's position in bagSound, its id and its
 * file path have to agree. The expected table is written in registry order, so the row number is
 * also the expected id.
 */
#include "5_services/SoundName.h"

#include <gtest/gtest.h>

namespace {

// A sound inserted in the middle shifts the id of every sound after it; CARD_FLIP, for instance,
// is row 4 and must have id 4 and sit at bagSound[4]. Paths are compared with their exact case, as
// in "BinhLung_01" and "Thang_finish", because a case-sensitive file system won't find a file
// under another spelling.
TEST(SoundName, RegistryHoldsTheThirtyNineEffectsInTableOrder) {
    const struct {
        const SoundName* sound;
        const char* path;
    } table[] = {
        {&SoundName::AN_QUAN, "sounds/an_quan.mp3"},
        {&SoundName::BATSAPNAY_01, "sounds/batsapnay_01.mp3"},
        {&SoundName::BINHLUNG_01, "sounds/BinhLung_01.mp3"},
        {&SoundName::BLIND_CHANGED, "sounds/blind_changed.mp3"},
        {&SoundName::CARD_FLIP, "sounds/card_flip.mp3"},
        {&SoundName::CHANGE_SCREEN, "sounds/change_screen.mp3"},
        {&SoundName::CHAT, "sounds/chat.mp3"},
        {&SoundName::CHIP, "sounds/chip.mp3"},
        {&SoundName::CLOCK, "sounds/clock.mp3"},
        {&SoundName::DANH_BAI, "sounds/danh_bai.mp3"},
        {&SoundName::DEAL_CARD, "sounds/deal_card.mp3"},
        {&SoundName::DICE_SHAKE, "sounds/dice_shake.mp3"},
        {&SoundName::GUIBAI, "sounds/guibai.mp3"},
        {&SoundName::HAPHOM, "sounds/haphom.mp3"},
        {&SoundName::KOIN_OUT, "sounds/koin_out.mp3"},
        {&SoundName::MAUBINH_01, "sounds/MauBinh_01.mp3"},
        {&SoundName::PHOM_HA_BAI, "sounds/phom_ha_bai.mp3"},
        {&SoundName::PHOM_RUT_BAI, "sounds/phom_rut_bai.mp3"},
        {&SoundName::POP, "sounds/pop.mp3"},
        {&SoundName::READY, "sounds/ready.mp3"},
        {&SoundName::SAPROI_01, "sounds/saproi_01.mp3"},
        {&SoundName::SOUND_DEAL_3, "sounds/sound_deal_3.mp3"},
        {&SoundName::SOUND_DEAL_10, "sounds/sound_deal_10.mp3"},
        {&SoundName::SOUND_DEAL_13, "sounds/sound_deal_13.mp3"},
        {&SoundName::THANG_FINISH, "sounds/Thang_finish.mp3"},
        {&SoundName::THANG_SOCHI, "sounds/thang_sochi.mp3"},
        {&SoundName::THUA_FINISH, "sounds/Thua_finish.mp3"},
        {&SoundName::THUA_SOCHI, "sounds/thua_sochi.mp3"},
        {&SoundName::WIN, "sounds/win.mp3"},
        {&SoundName::XEPBAI_CULU_01, "sounds/xepbai_culu_01.mp3"},
        {&SoundName::XEPBAI_CULUHAICHI_01, "sounds/xepbai_culuhaichi_01.mp3"},
        {&SoundName::XEPBAI_DOI_01, "sounds/xepbai_doi_01.mp3"},
        {&SoundName::XEPBAI_MAUTHAU_01, "sounds/xepbai_mauthau_01.mp3"},
        {&SoundName::XEPBAI_SAMCHI_01, "sounds/xepbai_samchi_01.mp3"},
        {&SoundName::XEPBAI_SANH_01, "sounds/xepbai_sanh_01.mp3"},
        {&SoundName::XEPBAI_THU_01, "sounds/xepbai_thu_01.mp3"},
        {&SoundName::XEPBAI_THUNG_01, "sounds/xepbai_thung_01.mp3"},
        {&SoundName::XEPBAI_THUNGPHASANH_01, "sounds/xepbai_thungphasanh_01.mp3"},
        {&SoundName::XEPBAI_TUQUY_01, "sounds/xepbai_tuquy_01.mp3"},
    };
    // Has to be an ASSERT: the loop below indexes bagSound up to 38 and would read past the end of
    // a shorter one. A new sound needs a row above and a higher count both here and in the loop.
    ASSERT_EQ(SoundName::bagSound.size(), 39u);
    for (int i = 0; i < 39; ++i) {
        // Compares addresses, so the registry must point at the static objects themselves; a copy
        // with equal fields would fail.
        EXPECT_EQ(SoundName::bagSound[i], table[i].sound) << i;
        EXPECT_EQ(table[i].sound->id, i);
        EXPECT_EQ(table[i].sound->getPath(), table[i].path);
    }
}

}  // namespace
