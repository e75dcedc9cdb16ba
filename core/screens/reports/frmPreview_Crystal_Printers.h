// frmPreview_Crystal_Printers: the list of the workstation's printers ("Seleção de Impressora").
// A double click on a printer, or the confirm button with one selected ("&Imprimir" when the
// print follows, "&Selecionar" when the printer is only chosen), chooses it and closes the
// list; "&Sair" and the close box close it with no choice. It is the printer choice asked
// before a print unless the program set the system's printer dialog in its place
// (Cls_Crystal::set_printer_setup).
#pragma once

#include <memory>

#include "platform/reports/printer.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"

class frmPreview_Crystal_Printers : public ui::Form {
 public:
  frmPreview_Crystal_Printers();

  ui::ListView lvwPainel{this, "lvwPainel"};
  ui::CommandButton PushButton1{this, "PushButton1", "&Imprimir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

  // The printer chosen, null when none was.
  const std::shared_ptr<reports::Printer>& chosen_printer() const { return chosen_; }
  // The key of the chosen row: driver, device and port joined by "<|>".
  const std::string& chosen_key() const { return chosen_key_; }

  void cmdFechar_Click();
  void PushButton1_Click();

 protected:
  void Form_Load() override;

 private:
  void choose(ui::ListItem* item);

  std::shared_ptr<reports::Printer> chosen_;
  std::string chosen_key_;
};
