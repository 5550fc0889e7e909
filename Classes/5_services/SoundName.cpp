/*
 * Builds the fixed table of sound effects at start-up. Constructing a constant takes the next
 * number from a shared counter and appends the object's address to bagSound, so code that walks
 * the vector meets the effects in id order. Everything here runs during static initialisation,
 * before main, and initialisers in other source files have no guaranteed order relative to it.
 */
#include "5_services/SoundName.h"

#include <utility>

// The registry, the running number and the constants are defined in this one file in this order, so the
// registry exists before the first constant adds itself and the ids follow the order below.
std::vector<SoundName*> SoundName::bagSound;

namespace {

// Set to zero before any constructor runs, so the first constant gets id 0.
int nextSoundId = 0;

}  // namespace

// The id equals the object's index in bagSound, since both advance once per construction. The
// registry holds plain pointers and nothing takes an entry out, so a registered object has to
// outlive every use of bagSound.
SoundName::SoundName(std::string path) : path(std::move(path)), id(nextSoundId++) {
    bagSound.push_back(this);
}

// Ids run from 0 here to 38 for XEPBAI_TUQUY_01. Inserting or moving a line renumbers every effect
// after it.
SoundName SoundName::AN_QUAN("sounds/an_quan.mp3");
SoundName SoundName::BATSAPNAY_01("sounds/batsapnay_01.mp3");
// The capitals in this path differ from the style of its neighbours and count wherever file names
// are case-sensitive.
SoundName SoundName::BINHLUNG_01("sounds/BinhLung_01.mp3");
SoundName SoundName::BLIND_CHANGED("sounds/blind_changed.mp3");
SoundName SoundName::CARD_FLIP("sounds/card_flip.mp3");
SoundName SoundName::CHANGE_SCREEN("sounds/change_screen.mp3");
SoundName SoundName::CHAT("sounds/chat.mp3");
SoundName SoundName::CHIP("sounds/chip.mp3");
SoundName SoundName::CLOCK("sounds/clock.mp3");
SoundName SoundName::DANH_BAI("sounds/danh_bai.mp3");
SoundName SoundName::DEAL_CARD("sounds/deal_card.mp3");
SoundName SoundName::DICE_SHAKE("sounds/dice_shake.mp3");
SoundName SoundName::GUIBAI("sounds/guibai.mp3");
SoundName SoundName::HAPHOM("sounds/haphom.mp3");
SoundName SoundName::KOIN_OUT("sounds/koin_out.mp3");
SoundName SoundName::MAUBINH_01("sounds/MauBinh_01.mp3");
SoundName SoundName::PHOM_HA_BAI("sounds/phom_ha_bai.mp3");
SoundName SoundName::PHOM_RUT_BAI("sounds/phom_rut_bai.mp3");
SoundName SoundName::POP("sounds/pop.mp3");
SoundName SoundName::READY("sounds/ready.mp3");
SoundName SoundName::SAPROI_01("sounds/saproi_01.mp3");
SoundName SoundName::SOUND_DEAL_3("sounds/sound_deal_3.mp3");
SoundName SoundName::SOUND_DEAL_10("sounds/sound_deal_10.mp3");
SoundName SoundName::SOUND_DEAL_13("sounds/sound_deal_13.mp3");
SoundName SoundName::THANG_FINISH("sounds/Thang_finish.mp3");
SoundName SoundName::THANG_SOCHI("sounds/thang_sochi.mp3");
SoundName SoundName::THUA_FINISH("sounds/Thua_finish.mp3");
SoundName SoundName::THUA_SOCHI("sounds/thua_sochi.mp3");
SoundName SoundName::WIN("sounds/win.mp3");
SoundName SoundName::XEPBAI_CULU_01("sounds/xepbai_culu_01.mp3");
SoundName SoundName::XEPBAI_CULUHAICHI_01("sounds/xepbai_culuhaichi_01.mp3");
SoundName SoundName::XEPBAI_DOI_01("sounds/xepbai_doi_01.mp3");
SoundName SoundName::XEPBAI_MAUTHAU_01("sounds/xepbai_mauthau_01.mp3");
SoundName SoundName::XEPBAI_SAMCHI_01("sounds/xepbai_samchi_01.mp3");
SoundName SoundName::XEPBAI_SANH_01("sounds/xepbai_sanh_01.mp3");
SoundName SoundName::XEPBAI_THU_01("sounds/xepbai_thu_01.mp3");
SoundName SoundName::XEPBAI_THUNG_01("sounds/xepbai_thung_01.mp3");
SoundName SoundName::XEPBAI_THUNGPHASANH_01("sounds/xepbai_thungphasanh_01.mp3");
SoundName SoundName::XEPBAI_TUQUY_01("sounds/xepbai_tuquy_01.mp3");
