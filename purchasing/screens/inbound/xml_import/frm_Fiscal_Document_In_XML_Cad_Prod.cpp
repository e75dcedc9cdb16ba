#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Cad_Prod.h"

#include <exception>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/xml_import/auto_registration_store.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::xml_import {
namespace {

using core::kAppTitle;

constexpr const char* kOwnCode = "<UTILIZAR O EXISTENTE EM cProd NO XML>";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, kAppTitle);
}

}  // namespace

frm_Fiscal_Document_In_XML_Cad_Prod::frm_Fiscal_Document_In_XML_Cad_Prod()
    : ui::Form("frm_Fiscal_Document_In_XML_Cad_Prod") {
  SetCaption("Cadastro Automático de Produtos");
  chkPadrao.SetValue(1);
  perFamily.SetCodeWidth(6);
  perFabricante.SetCodeWidth(6);
  perFamily.Search = [this](std::string& key, bool& found, int mode) {
    perFamily_Search(key, found, mode);
  };
  perFabricante.Search = [this](std::string& key, bool& found, int mode) {
    perFabricante_Search(key, found, mode);
  };
  chkPadrao.Click = [this] { chkPadrao_Click(); };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.field("Padrão de Código:", cboPadrao)
      .field("Família Nível 3:", perFamily)
      .field("Fabricante (Marca):", perFabricante)
      .field(chkPadrao)
      .wide(pgbProgresso)
      .wide(lblStatus)
      .buttons({cmdImportar, cmdFechar});
}

void frm_Fiscal_Document_In_XML_Cad_Prod::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboPadrao.Clear();
  cboPadrao.AddItem(kOwnCode);
  pattern_keys_.clear();
  for (const auto& p : auto_registration::code_patterns(Session().Connection())) {
    cboPadrao.AddItem(p.description);
    pattern_keys_.push_back(p.key);
  }
}

void frm_Fiscal_Document_In_XML_Cad_Prod::chkPadrao_Click() {
  if (chkPadrao.Value() == 1) return;
  ui::MsgBox(
      "ATENÇÃO! Ao desmarcar essa opção o sistema não irá utilizar nenhum valor que tenha sido "
      "configurado como padrão para novos produtos, como CST de Tributos, Unidade de Medida, "
      "dentre outros.",
      ui::vbInformation, kAppTitle);
}

void frm_Fiscal_Document_In_XML_Cad_Prod::perFamily_Search(std::string& key, bool& found,
                                                           int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Family search;
    if (!search.ShowSearch(3) || search.FamilyKey().empty()) return;
    key = search.FamilyKey();
  } else {
    key = Session().CompanyCode + vb::Trim(perFamily.Code());
  }
  const auto f = auto_registration::family(Session().Connection(), key);
  perFamily.SetDescription(f ? f->description : std::string());
  if (f && mode == ui::kLookupSearch) perFamily.SetCode(f->code);
  key = f ? f->key : std::string();
  found = f.has_value();
}

void frm_Fiscal_Document_In_XML_Cad_Prod::perFabricante_Search(std::string& key, bool& found,
                                                               int mode) {
  found = false;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Factory";
    search.SearchField = "fact_desc";
    search.ReturnField = "fact_pkey";
    if (!search.ShowSearch("Fabricantes", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
  } else {
    key = Session().CompanyCode + vb::Trim(perFabricante.Code());
  }
  const auto f = auto_registration::factory(Session().Connection(), key);
  perFabricante.SetDescription(f ? f->description : std::string());
  if (f && mode == ui::kLookupSearch) perFabricante.SetCode(f->code);
  key = f ? f->key : std::string();
  found = f.has_value();
}

void frm_Fiscal_Document_In_XML_Cad_Prod::cmdImportar_Click() {
  const int entry = cboPadrao.ListIndex();
  if (entry < 0) return warn("Defina um padrão de código para os produtos importados.");
  if (vb::Trim(perFamily.Description()).empty() || perFamily.Key().empty())
    return warn("Defina uma família padrão para os produtos importados.");
  if (vb::Trim(perFabricante.Description()).empty() || perFabricante.Key().empty())
    return warn("Defina um fabricante padrão para os produtos importados.");
  if (ui::MsgBox("Deseja cadastrar automaticamente os produtos não vinculados?",
                 ui::vbQuestion + ui::vbYesNo, kAppTitle) != ui::vbYes)
    return;
  Cls_Security security;
  const security::FormRights rights = security.rights_on_form("frmProduct_New", Session().UserKey);
  if (!rights.Inclusao)
    return warn(
        "Acesso Negado. Seu perfil de usuário não permite incluir produtos, o que o cadastro "
        "automático exige.");
  db::Connection& conn = Session().Connection();
  const auto defaults = auto_registration::read_defaults(chkPadrao.Value() == 1);
  auto_registration::ItemRequest request;
  request.pattern = entry == 0 ? std::string() : pattern_keys_[static_cast<std::size_t>(entry - 1)];
  request.family = perFamily.Key();
  request.factory = perFabricante.Key();
  request.strip_zeros = strip_zeros_;
  request.kind =
      dist_pkey_.empty() && !cust_pkey_.empty() ? store::Issuer::Customer : store::Issuer::Supplier;
  request.issuer_key = dist_pkey_.empty() ? cust_pkey_ : dist_pkey_;
  std::string passed, failure;
  int registered = 0;
  {
    Marn_Generic::BusyWork busy("Importando...");
    pgbProgresso.SetMin(0);
    pgbProgresso.SetMax(static_cast<double>(items_.size()));
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const Item& item = items_[i];
      pgbProgresso.SetValue(static_cast<double>(i + 1));
      lblStatus.SetCaption("Importando item código " + item.code + " - Item " +
                           std::to_string(i + 1) + " de " + std::to_string(items_.size()));
      ui::DoEvents();
      if (item.linked) continue;
      request.prod_id = item.prod_id;
      request.code = item.code;
      try {
        const auto outcome = auto_registration::register_item(conn, request, defaults);
        if (outcome.product.empty())
          passed += "\r\n" + item.code + ": " + outcome.reason;
        else
          ++registered;
      } catch (const std::exception& e) {
        // The item's transaction was undone; the items registered before it stay.
        failure = item.code + ": " + e.what();
        break;
      }
    }
  }
  success_ = registered > 0;
  if (!failure.empty())
    warn("O cadastro automático foi interrompido no item " + failure + "\r\n" +
         std::to_string(registered) + " produto(s) foram cadastrados antes dele.");
  if (!passed.empty()) warn("Os itens abaixo não foram cadastrados:" + passed);
  Hide();
}

void frm_Fiscal_Document_In_XML_Cad_Prod::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace purchasing::xml_import
