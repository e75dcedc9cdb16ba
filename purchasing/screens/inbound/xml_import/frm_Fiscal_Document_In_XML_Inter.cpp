#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Inter.h"

#include <exception>
#include <filesystem>
#include <fstream>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/xml_import/inter_store.h"

namespace purchasing::xml_import {
namespace {

namespace fs = std::filesystem;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, core::kAppTitle);
}

std::string cnpj_mask(const std::string& d) {
  if (d.size() != 14) return d;
  return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
         d.substr(12, 2);
}

}  // namespace

frm_Fiscal_Document_In_XML_Inter::frm_Fiscal_Document_In_XML_Inter()
    : ui::Form("frm_Fiscal_Document_In_XML_Inter") {
  SetCaption("Importar XML Inter x Filial");
  VoqNumeric_Nota.SetAllowNegative(false);
  cmdImportar.SetEnabled(false);
  for (ui::TextBox* t :
       {&txtChave_Acesso, &txtEmissao, &txtTotal, &txtRazao_Social, &txtCPF_CNPJ, &txtEndereco,
        &txtEndereco_Numero, &txtBairro, &txtCidade, &txtUF, &txtCEP})
    t->SetLocked(true);
  txtChave_Acesso.SetMaxLength(44);
  txtEmissao.SetMaxLength(10);
  txtUF.SetMaxLength(2);
  txtCEP.SetMaxLength(9);
  txtEndereco_Numero.SetMaxLength(8);
  cboDatabase.Click = [this] { cboDatabase_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  cmdLocalizar.Click = [this] { cmdLocalizar_Click(); };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.field("Empresa:", cboDatabase)
      .field("Filial:", cboFilial)
      .row()
      .field("Série:", cboSerie)
      .field("Número:", VoqNumeric_Nota)
      .field(cmdLocalizar)
      .done()
      .wide(grpLabel)
      .buttons({cmdImportar, cmdFechar});
  ui::Placement data(grpLabel);
  data.row()
      .field("Chave de Acesso:", txtChave_Acesso)
      .row()
      .field("Emissão:", txtEmissao)
      .field("TOTAL:", txtTotal)
      .row()
      .field("Razão Social:", txtRazao_Social)
      .field("CPF/CNPJ:", txtCPF_CNPJ)
      .row()
      .field("Endereço:", txtEndereco)
      .field("Número:", txtEndereco_Numero)
      .row()
      .field("Bairro:", txtBairro)
      .field("Cidade:", txtCidade)
      .row()
      .field("UF:", txtUF)
      .field("CEP:", txtCEP);
}

frm_Fiscal_Document_In_XML_Inter::~frm_Fiscal_Document_In_XML_Inter() = default;

void frm_Fiscal_Document_In_XML_Inter::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboDatabase.Clear();
  databases_.clear();
  const Cls_Trevandolio installation;
  for (const clsDatabase& d : installation.Databases()) {
    if (vb::UCase(vb::Trim(d.BancoDados)) == vb::UCase(vb::Trim(Session().Database))) continue;
    cboDatabase.AddItem(d.Nome);
    databases_.push_back(d.params());
  }
  if (cboDatabase.ListCount() > 0) {
    cboDatabase.SetListIndex(0);
    cboDatabase_Click();
  }
}

void frm_Fiscal_Document_In_XML_Inter::cboDatabase_Click() {
  const int i = cboDatabase.ListIndex();
  if (i < 0 || i >= static_cast<int>(databases_.size())) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  other_.reset();
  cboSerie.Clear();
  cboFilial.Clear();
  branch_codes_.clear();
  try {
    // The entry's own server and login: the installation's list says how each database is
    // reached, so no other credentials are lent to it.
    other_ = std::make_unique<db::Connection>(databases_[static_cast<std::size_t>(i)]);
    for (const auto& b : inter::branches(*other_)) {
      const std::string number = vb::Trim(vb::Format(vb::Variant(std::atol(b.code.c_str()))));
      cboFilial.AddItem(number + " - " + vb::UCase(b.alias) + " [" + cnpj_mask(b.document) + "]");
      branch_codes_.push_back(b.code);
    }
  } catch (const std::exception& e) {
    other_.reset();
    busy.end();
    return warn("Não foi possível conectar ao banco de dados da empresa escolhida: " +
                std::string(e.what()));
  }
  if (cboFilial.ListCount() > 0) {
    cboFilial.SetListIndex(0);
    cboFilial_Click();
  }
}

void frm_Fiscal_Document_In_XML_Inter::cboFilial_Click() {
  cboSerie.Clear();
  series_keys_.clear();
  if (cboFilial.ListIndex() < 0 || !other_) return;
  for (const auto& s : inter::nfe_series(*other_)) {
    cboSerie.AddItem(vb::UCase(s.key + " - " + s.name));
    series_keys_.push_back(s.key);
  }
  if (cboSerie.ListCount() > 0) cboSerie.SetListIndex(0);
}

void frm_Fiscal_Document_In_XML_Inter::cmdLocalizar_Click() {
  const int b = cboFilial.ListIndex(), s = cboSerie.ListIndex();
  std::optional<inter::OutboundDocument> d;
  if (other_ && b >= 0 && s >= 0) {
    Marn_Generic::BusyWork busy("Carregando...");
    const std::string number =
        Voq_Proc::ZeroFill(std::to_string(static_cast<long long>(VoqNumeric_Nota.Value())), 10);
    d = inter::find_document(*other_, branch_codes_[static_cast<std::size_t>(b)],
                             series_keys_[static_cast<std::size_t>(s)], number);
  }
  if (!d) {
    cmdImportar.SetEnabled(false);
    return warn("Documento não encontrado.");
  }
  document_key_ = d->key;
  txtChave_Acesso.SetText(d->access_key);
  txtEmissao.SetText(d->issued.is_null() ? "" : vb::Format(d->issued, "dd/mm/yyyy"));
  txtTotal.SetText(d->value.is_null() ? "" : vb::Format(d->value, "Currency"));
  txtRazao_Social.SetText(d->customer);
  txtCPF_CNPJ.SetText(d->customer_document);
  txtEndereco.SetText(d->street);
  txtEndereco_Numero.SetText(d->number);
  txtBairro.SetText(d->district);
  txtCidade.SetText(d->city);
  txtUF.SetText(d->state);
  txtCEP.SetText(d->zip);
  cmdImportar.SetEnabled(true);
}

bool frm_Fiscal_Document_In_XML_Inter::Get_XML_File_Local(const std::string& document_key,
                                                          const std::string& folder) {
  if (!other_) return false;
  const auto stored = inter::stored_xml(*other_, document_key);
  if (!stored) return false;
  // Only the stored name's last part is used: a name carrying folders stays in the folder.
  std::string name = fs::path(stored->file_name).filename().string();
  if (name.empty() || name == "." || name == "..") name = document_key + ".xml";
  const fs::path path = fs::path(folder) / name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>" << stored->xml << "\r\n";
  out.close();
  if (!out) return false;
  xml_path_ = path.string();
  xml_name_ = name;
  return true;
}

void frm_Fiscal_Document_In_XML_Inter::cmdImportar_Click() {
  if (vb::Trim(document_key_).empty()) return;
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  if (!Get_XML_File_Local(document_key_, folder.string()))
    return warn("Não foi possível recuperar o XML.");
  other_.reset();
  success_ = true;
  Hide();
}

void frm_Fiscal_Document_In_XML_Inter::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace purchasing::xml_import
