// frmRelato_Serasa_File, "Geração de Arquivo - Relato Serasa": the periodicity, the kind of
// remittance, the relationship records and the folder of a Relato file of the titles handed
// over; "&Gerar Arquivo" writes it with its progress and says where it was written.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/datetime.h"

namespace finance::bureau {

// Collects the title keys and the period from its opener and keeps them until the file is
// generated. The calls of Adicionar and the two date setters belong before ShowModal, as the form
// offers the user no way to enter either.
class frmRelato_Serasa_File : public ui::Form {
 public:
  frmRelato_Serasa_File();

  // Appends without looking for duplicates, and the writer gets the keys in this same order.
  // Nothing in the class empties the list, so a new batch needs a new instance.
  void Adicionar(const std::string& key) { keys_.push_back(key); }
  // Narrowed to short, which holds counts up to 32767.
  short Quantidade() const { return static_cast<short>(keys_.size()); }
  void Data_Inicial(const vb::DateTime& d) { first_ = d; }
  void Data_Final(const vb::DateTime& d) { last_ = d; }
  void cmdGerar_Click();
  void cmdAbrir_Click();

  ui::Frame fraMovimento{this, "fraLabel(0)", "Definição do Movimento"};
  ui::OptionButton optDiario{this, "optDiario", "Diário"};
  ui::OptionButton optSemanal{this, "optSemanal", "Semanal"};
  ui::OptionButton optQuinzenal{this, "optQuinzenal", "Quinzenal"};
  ui::OptionButton optMensal{this, "optMensal", "Mensal"};
  ui::Label lblHelp{this, "lblHelp(0)"};
  ui::Frame fraRemessa{this, "fraLabel(1)", "Tipo de Remessa"};
  ui::OptionButton optRemessa_Normal{this, "optRemessa_Normal", "Normal"};
  ui::OptionButton optRemessa_Correcao{this, "optRemessa_Correcao", "Remessa de Correção"};
  ui::CheckBox chkTempo_Relacionamento{
      this, "chkTempo_Relacionamento",
      "Também gerar registro de Tempo de Relacionamento com o Cliente"};
  ui::Frame fraLocal{this, "fraLabel(2)", "Local para Geração do Arquivo"};
  // More than a display: its caption is the folder that cmdGerar_Click passes to the writer.
  ui::Panel panPath{this, "panPath"};
  ui::CommandButton cmdAbrir{this, "cmdAbrir", "..."};
  ui::Frame fraProgresso{this, "fraLabel(3)", "Progresso"};
  ui::ProgressBar panStatus_Atual{this, "panStatus_Atual"};
  ui::ProgressBar panStatus_Total{this, "panStatus_Total"};
  ui::CommandButton cmdGerar{this, "cmdGerar", "&Gerar Arquivo"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

 protected:
  void Form_Load() override;

 private:
  // The code of the movement option that is set, from 1 to 4, as the writer takes it.
  long periodicity() const;

  std::vector<std::string> keys_;
  // The two ends of the period, passed to the writer as they were set.
  vb::DateTime first_;
  vb::DateTime last_;
};

}  // namespace finance::bureau
