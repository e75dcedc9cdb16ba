#include "products/form/product_card_hooks.h"

#include <utility>

#include "core/session/session_context.h"

namespace products::product_card {

namespace {

struct Hooks {
  NoteOpener note_form;
  QuotationOpener quotation_dialog;
  DescriptionComposer description_composer;
  GradeRegisterOpener grade_register;
  TechnicalSheetOpener technical_sheet;
};

Hooks& hooks() { return Session().State<Hooks>(); }

}  // namespace

void install_note_form(NoteOpener opener) { hooks().note_form = std::move(opener); }
void install_quotation_dialog(QuotationOpener opener) {
  hooks().quotation_dialog = std::move(opener);
}
void install_description_composer(DescriptionComposer composer) {
  hooks().description_composer = std::move(composer);
}
void install_grade_register(GradeRegisterOpener opener) {
  hooks().grade_register = std::move(opener);
}

void install_technical_sheet(TechnicalSheetOpener opener) {
  hooks().technical_sheet = std::move(opener);
}

const NoteOpener& note_form() { return hooks().note_form; }
const QuotationOpener& quotation_dialog() { return hooks().quotation_dialog; }
const DescriptionComposer& description_composer() { return hooks().description_composer; }
const GradeRegisterOpener& grade_register() { return hooks().grade_register; }
const TechnicalSheetOpener& technical_sheet() { return hooks().technical_sheet; }

std::string unavailable_text(const std::string& caption) {
  return "A função \"" + caption + "\" não está disponível nesta versão.";
}

}  // namespace products::product_card
