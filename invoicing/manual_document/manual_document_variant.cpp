#include "invoicing/manual_document/manual_document_variant.h"

namespace invoicing::manual {

const DocumentVariant& form_variant() {
  static const DocumentVariant form{};
  return form;
}

const DocumentVariant& standalone_variant() {
  static const DocumentVariant window = [] {
    DocumentVariant v;
    v.form_name = "frmManual_Document_MDIFree";
    v.mdi_child = false;
    v.validation = DocumentVariant::Validation::TwentyOneRules;
    v.item_grid = DocumentVariant::ItemGrid::Record61;
    v.history_lists = 4;
    v.releases_own_reservations = true;
    v.pages_check_series_and_totals = true;
    return v;
  }();
  return window;
}

}  // namespace invoicing::manual
