/*
 * Holds the text of the advertising card as a constant table, one row per tip and one column per
 * language, and picks an entry from it. A lookup treats its two indices differently: the tip
 * number wraps round, while a language outside the table falls back to English. So every pair of
 * ints yields a valid entry, and buildAdCard can pass a stored preference straight in without
 * checking it.
 */
#include "content/ui/ad_card_tips.h"

#include <iterator>

namespace content {
namespace {

// Columns of every row in kTips, in the order German, French, Italian, English, Spanish,
// Portuguese, Russian. A row with too many entries does not compile, but a short one does, and its
// last columns are then left value-initialised with no text.
constexpr int kLanguages = 7;
// Must stay the index of the English column; reordering the columns means changing this too.
constexpr int kEnglish = 3;

// The cards advertise nothing but the game itself.
constexpr AdCardTip kTips[][kLanguages] = {
    {
        {"Der Panzer",
         "Setze die Panzermarke auf den Boden: Ein Panzer rollt heran und beschießt die Puppe."},
        {"Le tank", "Posez le marqueur du tank au sol : un tank arrive et pilonne le mannequin."},
        {"Il carro armato",
         "Metti il segnalino del carro armato a terra: arriva un carro e colpisce il manichino."},
        {"The tank", "Place the tank marker on the floor: a tank drives up and shells the dummy."},
        {"El tanque", "Coloca el marcador del tanque en el suelo: llega un tanque y bombardea al muñeco."},
        {"O tanque", "Coloque o marcador do tanque no chão: um tanque chega e bombardeia o boneco."},
        {"Танк", "Поставь метку танка на пол: подъедет танк и обстреляет манекен."},
    },
    {
        {"Dauerfeuer", "Eine freigeschaltete Waffe kann von einem Dauerfeuer-Platz aus allein feuern."},
        {"Tir automatique", "Une arme débloquée peut tirer seule depuis un poste de tir automatique."},
        {"Fuoco automatico", "Un'arma sbloccata può sparare da sola da una postazione di fuoco automatico."},
        {"Auto-fire", "An unlocked gun can fire on its own from an auto-fire spot."},
        {"Disparo automático", "Un arma desbloqueada puede disparar sola desde un puesto automático."},
        {"Disparo automático", "Uma arma desbloqueada pode disparar sozinha de um posto automático."},
        {"Автоогонь", "Открытое оружие может само стрелять с точки автоогня."},
    },
    {
        {"Hüte und Helme", "Kleide die Puppe im Menü ein: Was du kaufst, trägt sie auch im Kampf."},
        {"Chapeaux et casques",
         "Habillez le mannequin dans le menu : ce que vous achetez, il le porte aussi au combat."},
        {"Cappelli ed elmi", "Vesti il manichino nel menu: ciò che compri lo indossa anche in battaglia."},
        {"Hats and helmets",
         "Dress the dummy in the menu: every accessory you buy is worn in the battle too."},
        {"Sombreros y cascos", "Viste al muñeco en el menú: lo que compres lo lleva también en la batalla."},
        {"Chapéus e capacetes", "Vista o boneco no menu: o que você compra ele usa também na batalha."},
        {"Шляпы и шлемы", "Одевай манекен в меню: всё купленное он носит и в бою."},
    },
    {
        {"Beutekisten", "Eine Beutekiste gibt zufällig Zubehör aus, vom einfachen bis zum einzigartigen."},
        {"Coffres à butin", "Un coffre à butin donne des accessoires au hasard, du simple à l'unique."},
        {"Casse bottino", "Una cassa bottino dà accessori a caso, dal semplice all'unico."},
        {"Loot boxes", "A loot box hands out accessories by chance, from the basic to the unique."},
        {"Cajas de botín", "Una caja de botín da accesorios al azar, del básico al único."},
        {"Caixas de saque", "Uma caixa de saque dá acessórios ao acaso, do básico ao único."},
        {"Сундуки", "Сундук выдаёт аксессуары случайно, от простых до уникальных."},
    },
};

// The remainder takes the sign of value in C++, so a negative value needs count added before the
// second remainder. With four tips, -1 gives -1, then 3, and stays 3; 6 gives 2, then 6, then 2
// again. count must be above zero.
int wrap(int value, int count) {
    return ((value % count) + count) % count;
}

} // namespace

// Taken from the table, so a new row is counted by itself. The cast to int keeps the arithmetic in
// wrap signed; an unsigned count would turn a negative tip into a huge number.
int adCardTipCount() {
    return int(std::size(kTips));
}

// Language 7 or -1 gives English, whereas 0 is a real column, German. The reference points into
// the constant table and stays valid for the whole run.
const AdCardTip& adCardTip(int tip, int language) {
    const int lang = language >= 0 && language < kLanguages ? language : kEnglish;
    return kTips[wrap(tip, adCardTipCount())][lang];
}

} // namespace content
