// The dialogs that link the returned items of an inbound document to the outgoing items they
// return, each with its search of the outgoing items:
// - frm_Fiscal_Document_In_Retorno_Remessa, "Retorno de Remessa para Terceiros": goods sent to a
//   third party come back; saving takes them out of the third party's warehouse;
// - frm_Fiscal_Document_In_Retorno_Venda, "Devolucão de Venda - Vinculação de Origem": sold goods
//   come back; saving only links them and gives them the sale's cost.
// Links live in the grid until "&Referenciar" saves them all in one transaction (returns_store).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "purchasing/inbound/dialogs/returns_store.h"

namespace purchasing::inbound {

// "Localizar Remessa": the outgoing items one product may return from, with what is pending.
class ReturnSearchForm : public ui::Form {
 public:
  enum Column : int { kEmissao, kNota, kQtde, kPendente, kFiotId, kKardex };

  void VoqLoad(const dialogs::ReturnParty& party, const std::string& product);
  void cmdSave_Click();
  void cmdFechar_Click();

  bool Sucess = false;
  std::string Selecionado_Fiot_ID;
  double Selecionado_Qtde = 0;
  std::string Selecionado_Numero_Nota;
  std::string Selecionado_Emissao_Nota;
  std::string Selecionado_Remessa_Kard_Pkey;

  ui::Panel panProduto{this, "panProduto"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdSave{this, "cmdSave", "Selecionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  ReturnSearchForm(const char* name, dialogs::ReturnKind kind);

 private:
  dialogs::ReturnKind kind_;
  std::vector<dialogs::ReturnCandidate> candidates_;
};

class frm_Fiscal_Document_In_Retorno_Remessa_Search : public ReturnSearchForm {
 public:
  frm_Fiscal_Document_In_Retorno_Remessa_Search()
      : ReturnSearchForm("frm_Fiscal_Document_In_Retorno_Remessa_Search",
                         dialogs::ReturnKind::Remittance) {}
};
class frm_Fiscal_Document_In_Retorno_Venda_Search : public ReturnSearchForm {
 public:
  frm_Fiscal_Document_In_Retorno_Venda_Search()
      : ReturnSearchForm("frm_Fiscal_Document_In_Retorno_Venda_Search", dialogs::ReturnKind::Sale) {
  }
};

// The returned items of one document and the outgoing item each is linked to.
class ReturnLinkForm : public ui::Form {
 public:
  enum Column : int {
    kCodigo,
    kProduto,
    kUN,
    kQtde,
    kReferenciar,
    kNF,
    kEmissao,
    kFiotId,
    kFiitKard,
    kOutgoingKard,
    kFiitId,
    kProdFkey,
  };
  static constexpr const char* kNotLinked = "Um ou mais itens não foram referenciados.";
  static constexpr const char* kBelowQuantity =
      "A quantidade referenciada não pode ser menor que a quantidade da nota fiscal de entrada.";

  void VoqLoad(const std::string& fiin_pkey);
  // The row's "Vincular": the search of its product, and the chosen outgoing item linked.
  void Vincular(int row);
  void cmdSave_Click();
  void cmdFechar_Click() { Unload(); }

  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Referenciar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  ReturnLinkForm(const char* name, dialogs::ReturnKind kind, const char* caption,
                 const char* number_caption, const char* confirmation);
  // The search of this kind, loaded afresh.
  virtual ReturnSearchForm& new_search() = 0;

 private:
  dialogs::ReturnKind kind_;
  const char* confirmation_;
  std::string fiin_pkey_;
  dialogs::ReturnParty party_;
  std::vector<dialogs::ReturnedItem> items_;
};

class frm_Fiscal_Document_In_Retorno_Remessa : public ReturnLinkForm {
 public:
  static constexpr const char* kCaption = "Retorno de Remessa para Terceiros";
  frm_Fiscal_Document_In_Retorno_Remessa();

 protected:
  ReturnSearchForm& new_search() override;
};

class frm_Fiscal_Document_In_Retorno_Venda : public ReturnLinkForm {
 public:
  static constexpr const char* kCaption = "Devolucão de Venda - Vinculação de Origem";
  frm_Fiscal_Document_In_Retorno_Venda();

 protected:
  ReturnSearchForm& new_search() override;
};

// Opens the dialog of that kind for the document, modal, and unloads it when it closes.
void open_return_links(dialogs::ReturnKind kind, const std::string& fiin_pkey);
// Whether the document has received items of sales returns that no return links yet.
bool has_unlinked_sales_returns(const std::string& fiin_pkey);

}  // namespace purchasing::inbound
