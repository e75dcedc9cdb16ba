// The desktop side of the report runtime (Cls_Crystal): the preview window (frmPreview_Crystal),
// the printer list (frmPreview_Crystal_Printers) and the main window's status text where a print
// went; and the core's report previews (Marn_Generic::register_report_previewer) opening through
// Cls_Crystal. The program's start installs both.
#pragma once

void install_report_screens();

// Lets the core's report previews (Marn_Generic::register_report_previewer) open through
// Cls_Crystal; the program calls it once at start-up.
void register_crystal_previewer();
