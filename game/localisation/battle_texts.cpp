#include "game/localisation/battle_texts.h"

namespace game::battle_texts {

// Columns by language index; rows by slot: the four category names, the first one again, the
// congratulation and the not-enough-coins warning.
const std::array<std::array<std::string_view, kSlotCount>, kLanguageCount> slots = {{
    {"Bewaffnung", "Waffen", "Artikel", "Besondere", "Bewaffnung", "Glückwünsche", "Kein Geld!!"},
    {"Armes", "Armes à feu", "Articles", "Spécial", "Armes", "Félicitations", "Pas d'argent!!"},
    {"Armi", "pistole", "Elementi", "Speciale", "Armi", "Congratulazioni", "Senza soldi!!"},
    {"Weapons", "Guns", "Items", "Special", "Weapons", "Congratulations", "No money!!"},
    {"Armas", "Pistolas", "Artículos", "Especial", "Armas", "Felicidades", "¡¡Sin dinero!!"},
    {"Armas", "Pistola", "Itens", "Especial", "Armas", "Parabéns", "Sem dinheiro !!"},
    {"оружие", "Пушки", "Предметы", "Особый", "оружие", "Поздравляю", "Нет денег!!"},
}};

const std::array<std::string_view, kLanguageCount> autoFireLabel = {
    "Automatisches Brennen", "Tir automatique",    "Cottura automatica",      "Auto Fire",
    "Disparo automático",    "Disparo automático", "Автоматическая стрельба",
};

} // namespace game::battle_texts
