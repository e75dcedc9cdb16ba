#include "fiscal/screens/transparency/frmLei_Transparencia.h"

#include <filesystem>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/transparency/ibpt_import.h"
#include "fiscal/transparency/ibpt_table_store.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "products/pricing/Cls_Product.h"
#include "security/rights/record_rights.h"

namespace fiscal {

namespace {

int ask(const char* question) {
  return ui::MsgBox(question, ui::vbYesNo + ui::vbQuestion, core::kAppTitle);
}

constexpr const char* kColumns[] = {
    "Código NCM/NBS", "Cod EX",     "Tabela",  "Descrição", "%Fed Nac", "%Fed Imp", "%Estadual",
    "%Municipal",     "Vig Inicio", "Vig Fim", "Chave",     "Versao",   "Fonte"};
constexpr int kWidths[] = {110, 50, 50, 260, 70, 70, 70, 70, 80, 80, 70, 60, 80};

}  // namespace

frmLei_Transparencia::frmLei_Transparencia() : ui::Form("frmLei_Transparencia") {
  SetCaption("LEI 12.741/2012 - Tabela IBPT (Instituto Brasileiro de Planejamento Tributário)");
  panLabel.SetCaption("Tabela IBPT de carga tributária aproximada");
  for (int c = 0; c < 13; ++c) rptLista.Columns().Add(c, kColumns[c], kWidths[c]);
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this).wide(panLabel).wide(rptLista).buttons(
      {cmdImportar, cmdExcluir, cmdAtualizar, cmdFechar});
}

void frmLei_Transparencia::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Carregar_Lista();
}

void frmLei_Transparencia::Carregar_Lista() {
  Marn_Generic::BusyWork busy("Carregando listagem...");
  db::Recordset rs = ibpt_table_rows();
  rptLista.Records().DeleteAll();
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptLista.Records().Add();
    for (int c = 0; c < 13; ++c) {
      const db::Value v = rs.Fields(c).Value();
      ui::ReportRecordItem& item = record.AddItem(v);
      if (c == 2) {
        const long tipo = v.is_null() ? -1 : static_cast<long>(v.to_long());
        item.SetCaption(tipo == 0 ? "NCM" : tipo == 1 ? "NBS" : "ERRO");
      } else if (c >= 4 && c <= 7) {
        item.SetCaption(v.is_null() ? "" : vb::Format(v, "#,###,##0.00##") + "%");
      } else if (c == 8 || c == 9) {
        item.SetCaption(v.is_null() ? "" : vb::Format(v, "dd/mm/yyyy"));
      } else {
        item.SetCaption(v.text_or_empty());
      }
    }
  }
  rptLista.Populate();
}

void frmLei_Transparencia::cmdImportar_Click() {
  if (!security::record_right_or_refuse(Name(), security::RecordChange::Insert)) return;
  cmDialog.SetInitDir(std::filesystem::current_path().string());
  cmDialog.SetDialogTitle("Procurar Tabela IBPT");
  cmDialog.SetFilter("Arquivos CSV |*.csv");
  cmDialog.SetFileName("");
  if (!cmDialog.ShowOpen()) return;
  const std::string path = cmDialog.FileName();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  cmdImportar.SetEnabled(false);
  Importar_CSV(path);
  Carregar_Lista();
  cmdImportar.SetEnabled(true);
}

void frmLei_Transparencia::Importar_CSV(const std::string& path) {
  if (ask("Confirma importação do arquivo selecionado?") != ui::vbYes) return;
  Marn_Generic::BusyWork busy("Importando tabela, AGUARDE...");
  IbptImportResult result;
  std::string error;
  try {
    result = import_ibpt_file(path);
  } catch (const std::exception& e) {
    error = e.what();
  }
  busy.end();
  if (!error.empty()) {
    ui::MsgBox("Ocorreu um erro e a importação foi cancelada.\n\n" + error, ui::vbCritical,
               core::kAppTitle);
  } else if (result.imported == 0) {
    ui::MsgBox("A tabela não foi importada. Verifique se o arquivo escolhido está correto",
               ui::vbExclamation, core::kAppTitle);
  } else {
    std::string text = "Tabela importada e atualizada com sucesso.";
    if (result.malformed > 0) {
      text += "\n\n" + std::to_string(result.malformed) +
              " linha(s) sem os 13 campos da tabela foram ignoradas.";
    }
    ui::MsgBox(text, ui::vbInformation, core::kAppTitle);
  }
}

void frmLei_Transparencia::cmdExcluir_Click() {
  if (!security::record_right_or_refuse(Name(), security::RecordChange::Delete)) return;
  if (ask("Confirma exclusão total da tabela IBPT?") != ui::vbYes) return;
  delete_ibpt_table();
  Carregar_Lista();
}

void frmLei_Transparencia::cmdAtualizar_Click() {
  // The table's rates are written into the products: the register's change right.
  if (!security::record_right_or_refuse(Name(), security::RecordChange::Edit)) return;
  if (ask("Confirma atualização dos percentuais cadastrados com base na tabela abaixo?") !=
      ui::vbYes) {
    return;
  }
  Marn_Generic::BusyWork busy("Carregando registros...");
  db::Recordset rs = goods_for_ibpt_rates();
  const long total = rs.RecordCount();
  if (total > 0) busy.message("Atualizando cadastro...");
  products::Cls_Product product;
  long done = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (++done % 50 == 0) {
      busy.message("Atualizando cadastro " + std::to_string(done) + " de " + std::to_string(total));
    }
    std::string ncm = core::trimmed(rs, "prod_fisc_clas");
    product.Atualizar_Perc_Lei_Transparencia_IBPT(core::text_of(rs, "prod_pkey"), ncm,
                                                  core::trimmed(rs, "prod_trib_situ_a"));
  }
  busy.end();
  ui::MsgBox("Atualização concluída. Confirme o preenchimento no cadastro de produtos.",
             ui::vbInformation, core::kAppTitle);
}

void frmLei_Transparencia::cmdFechar_Click() { Unload(); }

}  // namespace fiscal
