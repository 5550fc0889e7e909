#pragma once

#include <string>
#include <vector>

// One sound effect: the path of its file under "sounds/" and a running number given in order of construction.
// The effects are the closed list of constants below; each registers itself in bagSound when it is built.
class SoundName {
public:
    explicit SoundName(std::string path);

    SoundName(const SoundName&) = delete;
    SoundName& operator=(const SoundName&) = delete;

    std::string getPath() const { return path; }

    std::string path;
    int id;

    // Every effect in order of construction; the constants live for the whole process.
    static std::vector<SoundName*> bagSound;

    static SoundName AN_QUAN;
    static SoundName BATSAPNAY_01;
    static SoundName BINHLUNG_01;
    static SoundName BLIND_CHANGED;
    static SoundName CARD_FLIP;
    static SoundName CHANGE_SCREEN;
    static SoundName CHAT;
    static SoundName CHIP;
    static SoundName CLOCK;
    static SoundName DANH_BAI;
    static SoundName DEAL_CARD;
    static SoundName DICE_SHAKE;
    static SoundName GUIBAI;
    static SoundName HAPHOM;
    static SoundName KOIN_OUT;
    static SoundName MAUBINH_01;
    static SoundName PHOM_HA_BAI;
    static SoundName PHOM_RUT_BAI;
    static SoundName POP;
    static SoundName READY;
    static SoundName SAPROI_01;
    static SoundName SOUND_DEAL_3;
    static SoundName SOUND_DEAL_10;
    static SoundName SOUND_DEAL_13;
    static SoundName THANG_FINISH;
    static SoundName THANG_SOCHI;
    static SoundName THUA_FINISH;
    static SoundName THUA_SOCHI;
    static SoundName WIN;
    static SoundName XEPBAI_CULU_01;
    static SoundName XEPBAI_CULUHAICHI_01;
    static SoundName XEPBAI_DOI_01;
    static SoundName XEPBAI_MAUTHAU_01;
    static SoundName XEPBAI_SAMCHI_01;
    static SoundName XEPBAI_SANH_01;
    static SoundName XEPBAI_THU_01;
    static SoundName XEPBAI_THUNG_01;
    static SoundName XEPBAI_THUNGPHASANH_01;
    static SoundName XEPBAI_TUQUY_01;
};
