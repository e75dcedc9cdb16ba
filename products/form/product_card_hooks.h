// The windows the product card opens that later areas own: the technical-note form, the
// supplier quotation dialog, the description composer, the grade register and the technical
// sheet of a product that uses the shown one. Each area
// installs its opener in the session; while none is installed the card tells the user the
// function is not available.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace products::product_card {

// The technical-note form, shown modally for the product: a new note when the note key is
// empty; `may_save` off opens the note for reading only. The form stores the note itself.
using NoteOpener =
    std::function<void(const std::string& product_key, const std::string& note_key, bool may_save)>;

// The supplier quotation dialog, shown modally: a new quotation of the product whose code is
// given (the product field holds it, described and disabled), or the stored quotation of the
// key. True when the dialog saved the quotation.
struct QuotationRequest {
  std::string product_code;
  std::string quotation_key;
};
using QuotationOpener = std::function<bool(const QuotationRequest&)>;

// The description composer, shown modally for the product card: the composed texts, or none
// when the user did not confirm them.
struct ComposedDescription {
  std::string description;
  std::string alias;
  std::string technical_description;
};
using DescriptionComposer = std::function<std::optional<ComposedDescription>()>;

// The grade register, shown modally; it has no input and no result.
using GradeRegisterOpener = std::function<void()>;

// The technical-sheet form, opened on the product of the code (the card is gone by then).
using TechnicalSheetOpener = std::function<void(const std::string& product_code)>;

void install_note_form(NoteOpener opener);  // null removes it
void install_quotation_dialog(QuotationOpener opener);
void install_description_composer(DescriptionComposer composer);
void install_grade_register(GradeRegisterOpener opener);
void install_technical_sheet(TechnicalSheetOpener opener);

const NoteOpener& note_form();
const QuotationOpener& quotation_dialog();
const DescriptionComposer& description_composer();
const GradeRegisterOpener& grade_register();
const TechnicalSheetOpener& technical_sheet();

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace products::product_card
