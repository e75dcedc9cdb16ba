// frmReceita, "Receituário": completes, saves and prints one agronomic prescription. The first
// save takes the agronomist's ART number and the two sequences; afterwards the fields lock and
// only printing is offered. The print previews "Receitas.rpt" and marks the prescription
// printed. Customer, city and quantity come from the bound invoice, or are typed for the print.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace invoicing {

// The controls are public so that an opener can adjust the form between Load and ShowModal;
// frmReceita_Maintenance turns off cmdSalvar that way. The boxes for pattern, season and
// agronomist hold the typed text and keep the confirmed code in their Tag; the Tag of panProd_Desc
// holds the product key that patterns are checked against.
class frmReceita : public ui::Form {
 public:
  frmReceita();

  // Key of the prescription to show. Set it before Load, since Form_Load reads it; saving and
  // printing use it again.
  std::string psPkeyReceita;

  ui::Frame fraCabecalho{this, "fraCabecalho", "Receita"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::TextBox txtResp_Code{this, "txtResp_Code"};
  ui::Panel panResp_Desc{this, "panResp_Desc"};
  ui::Panel panART{this, "panART"};
  ui::Panel panNF_Desc{this, "panNF_Desc"};
  ui::Panel panSeq{this, "panSeq"};
  ui::Panel panReceita{this, "panReceita"};
  ui::TextBox txtCliente{this, "txtCliente"};
  ui::TextBox txtMunicipio{this, "txtMunicipio"};
  ui::Label Label1{this, "Label1", "F3 - Localizar"};
  ui::Frame fraProduto{this, "fraProduto", "Produto e Padrão"};
  ui::TextBox txtPadr_Code{this, "txtPadr_Code"};
  ui::Panel panCult{this, "panCult"};
  ui::Panel panDiag{this, "panDiag"};
  ui::Panel panIntervalo{this, "panIntervalo"};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::Panel panConcentracao{this, "panConcentracao"};
  ui::Panel panGrupoQuimico{this, "panGrupoQuimico"};
  ui::Panel panTaxologia{this, "panTaxologia"};
  ui::Panel panFormulacao{this, "panFormulacao"};
  ui::Frame fraAplicacao{this, "fraAplicacao", "Aplicação"};
  ui::Panel panDosagem{this, "panDosagem"};
  ui::TextBox txtArea{this, "txtArea"};
  ui::TextBox txtAplicacao{this, "txtAplicacao"};
  ui::TextBox txtEpoca_Code{this, "txtEpoca_Code"};
  ui::Panel panEpoca_Desc{this, "panEpoca_Desc"};
  ui::TextBox txtQuantidade{this, "txtQuantidade"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::Panel panModoAplicacao{this, "panModoAplicacao"};
  ui::Panel panAvental{this, "panAvental"};
  ui::Panel panBota{this, "panBota"};
  ui::Panel panChapeu{this, "panChapeu"};
  ui::Panel panLuva{this, "panLuva"};
  ui::Panel panMacacao{this, "panMacacao"};
  ui::Panel panMascara{this, "panMascara"};
  ui::Panel panOculos{this, "panOculos"};
  ui::TextBox txtObs{this, "txtObs"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sair"};

  void CarregaInformacoes(const std::string& sPkeyReceita);
  // Returns false when no pattern matches this product; the caller then decides what to clear.
  bool CarregaDadosPadrao(const std::string& sPkeyPadr, const std::string& sPkeyProd);
  // Also runs on each Change of the pattern box, so writing that text from code wipes the four
  // pattern captions and the Tag.
  void LimpaCampoPadrao();
  void CarregaDadosProduto(const std::string& sPkeyProd);
  // Must have returned true before SalvaDados is called, because SalvaDados does not check the
  // fields again.
  bool VerificaCampos();
  void CarregaDadosART(const std::string& code);
  bool SalvaDados(const std::string& key);
  void cmdSalvar_Click();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;
  // Clears KeyCode for Enter and Escape, which it handles itself; F3 opens a search and keeps its
  // code.
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  // Runs once from the constructor, before any data is loaded.
  void lay_out();
  void enter_pattern();
  void enter_season();
  void enter_agronomist();
  void search_customer();
  void search_pattern();
  void search_season();
  void search_agronomist();
  void txtQuantidade_LostFocus();
};

}  // namespace invoicing
