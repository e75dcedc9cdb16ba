// frm_Print: prints one saved outgoing fiscal document on pre-printed paper and records the
// number the printed form bears. Its first activation asks to confirm the number and prints:
// the number is taken from the series counter (unless the document already has one), the
// duplicates are numbered, and the document goes out through the series' report template or
// the series layout. The user then confirms (the number is written into the document, its
// stock movements and the counter, status '4'), prints again with the same number, chooses a
// new number for a spoiled form, or gives up; a number that is not confirmed goes back to the
// counter.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "forms/reports/fiscal_print_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/text_box.h"

class frm_Print : public ui::Form {
 public:
  frm_Print();

  enum Action : int { kConfirm = 0, kSameNumber = 1, kNewNumber = 2, kGiveUp = 3 };

  ui::Label panRazao{this, "panRazao"};
  ui::Label panSerie{this, "panSerie"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::Frame Frame1{this, "Frame1"};
  ui::CheckBox chkPrintToFile{this, "chkPrintToFile",
                              "Enviar sinal de impressão para arquivo e permitir visualização."};
  std::array<ui::CommandButton, 4> cmdAction{{{this, "cmdAction_0", "&1"},
                                              {this, "cmdAction_1", "&2"},
                                              {this, "cmdAction_2", "&3"},
                                              {this, "cmdAction_3", "&4"}}};
  std::array<ui::Label, 4> lblHeading{{{this, "lblHeading_0", "Impressão Bem Sucedida."},
                                       {this, "lblHeading_1", "Problemas na Impressora"},
                                       {this, "lblHeading_2", "Problemas no Papel"},
                                       {this, "lblHeading_3", "Cancelar Impressão"}}};
  std::array<ui::Label, 4> lblAction{
      {{this, "lblAction_0", "Gravação dos Itens e Registro da Nota"},
       {this, "lblAction_1", "Imprimir esta Nota com a Mesma Numeração."},
       {this, "lblAction_2", "Imprimir esta Nota  com uma nova Numeração."},
       {this, "lblAction_3", "Suspende a impressão desta Nota, retornando para lista."}}};
  ui::Frame Frame2{this, "Frame2"};
  ui::Label lblNewTitle{this, "lblNewTitle", "Alteração de Numeração de Nota"};
  ui::Label lblNewNumber{this, "lblNewNumber", "Novo Número da Nota:"};
  ui::TextBox txtNewNumber{this, "txtNewNumber"};

  // Set by the opener before showing the dialog.
  void FiouPkey(const std::string& key);
  std::string sSerie;
  std::string sNumberSeq;  // ten characters
  void Reimpressao(bool reprint);

  // One print attempt.
  void PrintDocument();
  void cmdAction_Click(int Index);

 protected:
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

 private:
  // The steps of an attempt after the user's Yes; false when it stopped before printing.
  bool print_attempt();
  void PrintSeriesReport(const std::string& document, const std::string& report);
  void new_number_entered();
  void show_actions();
  void clear_and_unload();
  void give_back_number();
  // Another print took the number: the user is told and asked for a new one.
  void number_used();
  // Runs one step, handing its failure to the error handling of an attempt.
  template <class Fn>
  void step(Fn&& fn);

  std::string document_;
  bool reprint_ = false;
  bool activated_ = false;
  bool allow_lower_ = false;
  std::optional<forms::TakenNumber> held_;
};
