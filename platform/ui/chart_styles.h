// The appearances and colour palettes a chart can be drawn in: each a Portuguese caption for
// the lists that offer them and the name the chart knows it by, in the order the lists show.
#pragma once

#include <utility>

namespace ui {

inline constexpr std::pair<const char*, const char*> kChartAppearances[] = {
    {"Natureza", "Nature"}, {"Preto", "Black"}, {"Cinza", "Gray"}};
inline constexpr std::pair<const char*, const char*> kChartPalettes[] = {
    {"Arco-Íris", "Rainbow"},
    {"Azul Cinza", "Blue Gray"},
    {"Azul", "Blue"},
    {"Capuccino", "Cappuccino"},
    {"Caribenho", "Caribbean"},
    {"Cinza", "Gray"},
    {"Colheita", "Harvest"},
    {"Cores Primárias", "Primary Colors"},
    {"Fogo", "Fire"},
    {"Foto Design", "Photodesign"},
    {"Ilustração", "Illustration"},
    {"Impressionismo", "Impresionism"},
    {"Laranja Verde", "Orange Green"},
    {"Natural", "Natural"},
    {"Natureza", "Nature"},
    {"Office", "Office"},
    {"Pastel Vibrante", "Vibrant Pastel"},
    {"Pastel", "Pastel"},
    {"Pós-Moderna", "Postmodern"},
    {"Primavera", "Spring Time"},
    {"Quatro Cores", "Four Color"},
    {"Roxo", "Purple"},
    {"Ton da Terra", "Earth Tone"},
    {"Tropical", "Tropical"},
    {"Verão", "Summer"},
    {"Verde Azul", "Green Blue"},
    {"Verde Marrom", "Green Brown"},
    {"Verde", "Green"},
    {"Vibrante", "Vibrant"},
    {"Vila Dan", "Danville"},
    {"Vitoriano", "Victorian"}};

}  // namespace ui
