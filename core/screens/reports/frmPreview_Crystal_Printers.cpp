/*
 * Lists the installed printers and turns the selected row back into a printer. Form_Load packs
 * driver, device and port into each row's key; choose splits that key, looks the printer up and
 * hides the form, leaving the result readable through the accessors.
 */
#include "core/screens/reports/frmPreview_Crystal_Printers.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"

namespace {
constexpr const char* kKeySeparator = "<|>";
}

frmPreview_Crystal_Printers::frmPreview_Crystal_Printers()
    : ui::Form("frmPreview_Crystal_Printers") {
  SetCaption("Seleção de Impressora");
  lvwPainel.SetView(ui::lvwReport);
  lvwPainel.SetFullRowSelect(true);
  lvwPainel.AddColumn(-1, "device", "Impressora", 4000);
  ui::Placement(*this).wide(lvwPainel).buttons({PushButton1, cmdFechar});
  lvwPainel.DblClick = [this] { choose(lvwPainel.SelectedItem()); };
  PushButton1.Click = [this] { PushButton1_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPreview_Crystal_Printers::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Without this a second load would repeat the rows.
  lvwPainel.ClearItems();
  for (const auto& printer : reports::installed_printers()) {
    const std::string key = printer->driver_name() + kKeySeparator + printer->device_name() +
                            kKeySeparator + printer->port();
    ui::ListItem& item = lvwPainel.AddItem(-1, key, printer->device_name());
    item.SetSmallIcon("Impressora");
  }
}

void frmPreview_Crystal_Printers::choose(ui::ListItem* item) {
  if (item == nullptr) return;
  const std::string& key = item->Key();
  const std::size_t a = key.find(kKeySeparator);
  // The 3 skipped here and below is the separator's length. For "cups<|>Laser<|>usb", a is 4 and b
  // is 12, giving "cups", 5 characters from 7 ("Laser") and "usb" from 15.
  const std::size_t b = key.find(kKeySeparator, a + 3);
  chosen_ =
      reports::find_printer(key.substr(0, a), key.substr(a + 3, b - a - 3), key.substr(b + 3));
  // The list stays open when the lookup finds no printer.
  if (!chosen_) return;
  chosen_key_ = key;
  Hide();
}

void frmPreview_Crystal_Printers::PushButton1_Click() { choose(lvwPainel.SelectedItem()); }

void frmPreview_Crystal_Printers::cmdFechar_Click() {
  chosen_.reset();
  chosen_key_.clear();
  Hide();
}
