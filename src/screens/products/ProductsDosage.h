#pragma once
#include <memory>
#include <string>

#include "screens/base/Screen.h"

namespace ui {
class DosageGuide;
class ListItem;
class BitmapButton;
class BitmapSprite;
class Label;
}  // namespace ui

// The dosage guide: a product chosen in the scroll selector, its picture and
// dosage table, and the way to its statement.
class ProductsDosage : public Screen {
public:
    static constexpr const char* NAME = "products-dosage";
    static constexpr const char* HEADLINE = "Calmora Produkte\nund Dosieranleitung";
    static constexpr const char* INTRO =
        "Hier wählen Sie das passende Calmora-Produkt aus. Danach zeigt Ihnen die App die richtige Dosierung "
        "für Ihr Kind.\n\nZu Risiken und Nebenwirkungen lesen Sie die "
        "Packungsbeilage und fragen Sie Ihre Ärztin, Ihren Arzt oder in Ihrer Apotheke.";

    ProductsDosage();
    double getScreenHeight() const override;

    // The statement page of a product id.
    static std::string statementPage(int productId);

    const std::shared_ptr<ui::DosageGuide>& guide() const { return _guide; }
    const std::shared_ptr<ui::Label>& headline() const { return _headline; }
    const std::shared_ptr<ui::Label>& intro() const { return _intro; }
    const std::shared_ptr<ui::BitmapButton>& statementButton() const { return _statement; }
    const std::shared_ptr<ui::ListItem>& doseRow() const { return _dose; }

protected:
    void draw() override;

private:
    void chooseProduct();

    std::shared_ptr<ui::Label> _headline, _intro;
    std::shared_ptr<ui::BitmapSprite> _butterfly;
    std::shared_ptr<ui::DosageGuide> _guide;
    std::shared_ptr<ui::BitmapButton> _statement;
    std::shared_ptr<ui::ListItem> _dose;  // "Dosierhilfe": the dose helper for the product shown
};
