// What sets one manual document window apart from the other. The manual document form and the
// stand-alone window are one model (controls, item rows, stores, save and totals); the shared
// code reads this description where the two really differ, so a fault mended in one is mended
// in both.
#pragma once

namespace invoicing::manual {

struct DocumentVariant {
  // The form's name and whether it is a child of the main window.
  const char* form_name = "frmManual_Document";
  bool mdi_child = true;

  // The values validation run before the save: the form's rules, or the stand-alone window's
  // twenty-one rules.
  enum class Validation { Form, TwentyOneRules };
  Validation validation = Validation::Form;

  // How the item grid shows the one 71-cell row: every cell, or the stand-alone window's
  // record of 61 values (51 shown, 10 hidden).
  enum class ItemGrid { Cells71, Record61 };
  ItemGrid item_grid = ItemGrid::Cells71;

  // Fiscal history lists filled at opening (the stand-alone window offers one for each of its
  // four memo fields).
  int history_lists = 3;

  // The opening drops this window's own reservations of document numbers.
  bool releases_own_reservations = false;

  // Opening a page of the document: the NF-e page asks for a model 55 series (else back to the
  // first page), and every page opened turns the automatic totals back on.
  bool pages_check_series_and_totals = false;

  // --- save and totals ---
};

// The manual document form opened from its menu command.
const DocumentVariant& form_variant();
// The stand-alone window, opened by no command.
const DocumentVariant& standalone_variant();

}  // namespace invoicing::manual
