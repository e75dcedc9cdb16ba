// frmOS_Apontamentos, "Ordem de Serviço - Apontamentos": the time entries of one service
// order, listed all, open or concluded; an employee's work or the order's checking is started
// for a technician chosen in a search and concluded with the description of the activity.
#pragma once

#include <string>

#include "platform/ui/command_bars.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"

namespace services::billing {

class frmOS_Apontamentos : public ui::Form {
 public:
  enum : int {
    kColColaborador = 0,
    kColInicio,
    kColTermino,
    kColConferencia,
    kColUsuario,
    kColMemo,
    kColPkey,
    kCols
  };

  frmOS_Apontamentos();

  void VoqLoad(const std::string& oser_pkey);
  void Iniciar_Apontamento(bool checking);
  void Concluir(const std::string& osap_pkey);
  void CommandBars_Execute(ui::CommandBarControl& control);

  ui::CommandBars CommandBars{this, "CommandBars"};
  ui::ImageList imgList{this, "imgList"};
  ui::TabControl tabApontamentos{this, "tabApontamentos", 3};
  ui::ReportControl rptApontamentos{this, "rptApontamentos"};

 protected:
  void Form_Load() override;

 private:
  void Criar_CommandBars();
  std::string oser_pkey_;
  bool loading_ = false;
};

}  // namespace services::billing
