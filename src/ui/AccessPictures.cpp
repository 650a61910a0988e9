/*
 * Holds the German descriptions of the app's pictures in one table, from a picture's name to its
 * text. Names must match exactly, including case. Some texts stand under two names: a pack has one
 * entry as ProductsIconProduct1 and one as Product1, so a changed product text has to be changed
 * in both.
 */
#include "ui/AccessPictures.h"

namespace ui {

// The map is const, so look names up with find() or count(): operator[] does not compile, and at()
// throws for a name without an entry.
const std::map<std::string, std::string>& pictureDescriptions() {
    // Built once, on the first call, even when several threads make it. A name entered twice would
    // keep just one of its texts, without an error.
    static const std::map<std::string, std::string> all = {
        // Buttons that are pictures: what their artwork says, or what they do.
        {"ButtonBaby", "Mein Baby"},
        {"ButtonPlanner", "Tagesplaner"},
        {"ButtonLexicon", "Gesundheitsratgeber"},
        {"ButtonDiary", "Tagebuch"},
        {"ButtonProducts", "Produkte"},
        {"ButtonMelodies", "Melodien & Geräusche"},
        {"ButtonStatement", "Pflichtangaben"},
        {"ButtonProductsStatement", "Pflichtangaben"},
        {"ButtonInfo", "Info & Kontakt"},
        {"ButtonHeaderBack", "Zurück"},
        {"ButtonCurve", "Fieberkurve"},
        {"ButtonOk", "OK"},
        {"ButtonEnter", "Eintragen"},
        {"ButtonEdit", "Bearbeiten"},
        {"ButtonPlus", "Hinzufügen"},
        {"ButtonDelete", "Löschen"},
        // Signs of the rows.
        {"ListIconFever", "Fieber"},
        {"ListIconFeverHigh", "Hohes Fieber"},
        {"ListIconFeverAlert", "Warnung"},
        {"ListIconPain", "Schmerzen"},
        {"ListIconPainLight", "Leichte Schmerzen"},
        {"ListIconPainMedium", "Mittlere Schmerzen"},
        {"ListIconPainHeavy", "Starke Schmerzen"},
        {"ListIconAllergy", "Allergie"},
        {"ListIconMedicine", "Medikament"},
        {"ListIconWaxination", "Impfung"},
        {"ListIconDoctor", "Arzt"},
        {"ListIconSickness", "Erkrankung"},
        // The products' packs.
        {"ProductsIconProduct1", "Packung Pimo Zäpfchen"},
        {"ProductsIconProduct2", "Packung Lumo Saft"},
        {"ProductsIconProduct3", "Packung Tavi Saft"},
        {"ProductsIconProduct4", "Packung Rilo Zäpfchen"},
        {"ProductsIconProduct5", "Packung Sunu Saft"},
        {"ProductsIconProduct6", "Packung Nubo Schmelztabletten"},
        {"ProductsIconProduct7", "Packung Orin Weichkapseln"},
        {"Product1", "Packung Pimo Zäpfchen"},
        {"Product2", "Packung Lumo Saft"},
        {"Product3", "Packung Tavi Saft"},
        {"Product4", "Packung Rilo Zäpfchen"},
        {"Product5", "Packung Sunu Saft"},
        {"Product6", "Packung Nubo Schmelztabletten"},
        {"Product7", "Packung Orin Weichkapseln"},
    };
    // The reference stays valid until the program ends, so callers need no copy.
    return all;
}

}  // namespace ui
