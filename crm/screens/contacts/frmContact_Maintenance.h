// frmContact_Maintenance: "Meus Contatos", the contact persons of customers, suppliers and
// carriers and the free ones, filtered by kind, owner, a prefix of a chosen field and the
// owners' activity. From it contacts are created, opened and deleted (the delete needs the
// user's delete right on the contacts), mailed, exported and printed. Locked on one owner it
// is the contacts window of a customer or supplier card; in hide mode it is a picker whose
// ticked rows the caller reads after it closes.
#pragma once

#include <string>
#include <vector>

#include "crm/contacts/contact_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

class frmContact_Maintenance : public ui::Form {
 public:
  frmContact_Maintenance();

  enum Column {
    kMark,
    kName,
    kEmail,
    kPhone,
    kMobile,
    kLinked,
    kOwner,
    kBirth,
    kDept,
    kPosition,
    kPhoneExt,
    kFax,
    kFaxExt,
    kAddress,
    kNumber,
    kComplement,
    kZip,
    kDistrict,
    kCity,
    kState,
    kCountry,
    kCustomerType,
    kSite,
    kSkype,
    kLastBudget,
    kId,
    kOwnerKey,
    kColumns
  };

  ui::Frame fraEntidade{this, "fraEntidade", "Exibir os atrelados a:"};
  ui::ComboBox cboEntidade{this, "cboEntidade"};
  ui::CodeDescription perEntidade{this, "perEntidade"};
  ui::Frame fraFiltro{this, "fraFiltro", "Filtro começando com:"};
  ui::ComboBox cboFiltro{this, "cboFiltro"};
  ui::TextBox txtFiltro{this, "txtFiltro"};
  ui::CheckBox chkInativos{this, "chkInativos",
                           "Não exibir contados vinculados a cadastros de Cliente, Fornecedor ou "
                           "Transportadora inativos."};
  ui::ReportControl rptContact{this, "rptContact"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo Contato"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "&Excluir"};
  ui::CommandButton cmdCadastro{this, "cmdCadastro", "&Abrir Cadastro de Origem"};
  ui::CommandButton cmdEmail{this, "cmdEmail", "Enviar um E-Mail"};
  ui::CommandButton cmdRefresh{this, "cmdRefresh", "Atualizar Grid"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void Forcar_Cust_Pkey(const std::string& key) { force(1, key, !key.empty()); }
  void Forcar_Dist_Pkey(const std::string& key) { force(2, key, true); }
  void Forcar_Carr_Pkey(const std::string& key) { force(3, key, true); }
  void Hide_Mode(bool hide) { hide_mode_ = hide; }
  void cmdRefresh_Click();

  void cmdNovo_Click();
  void cmdDetalhes_Click();
  void cmdExcluir_Click();
  void cmdCadastro_Click();
  void cmdEmail_Click();
  void cmdFechar_Click();
  bool Verificar_Marcados();
  // The mailto address of the ticked rows (or the selected one); empty for none.
  std::string mail_addresses();

 protected:
  void Form_Load() override;

 private:
  void force(int kind, const std::string& key, bool lock);
  void cboEntidade_Click();
  void perEntidade_Search(std::string& key, bool& found, int mode);
  const ui::ReportRecord* selected() const;
  void invalid(const std::string& text);
  std::string forced_[4];
  bool hide_mode_ = false;
  crm::ContactStore store_;
};

namespace crm {

// The contact picker of the order entry: the list locked on the customer (free with an empty
// key), filled unless `listed` is false; the rows ticked when the user closed it.
struct PickedContact {
  std::string name, email, phone, city, state;
};
std::vector<PickedContact> pick_contacts(const std::string& customer_key, bool listed);
// The contacts window of a customer or supplier card.
void show_owner_contacts(const std::string& table, const std::string& key);

}  // namespace crm
