-- The routing sheets of production programmings: one row per activity (operation on an
-- equipment with its times), its position and number in its sheet and sequence, its display
-- id "X" + nine digits (unique over the whole table, numbered through the core's numbering),
-- the critical-route step or manufacturing route it came from, the branch links of a
-- sequenced sheet, and its label group; and the materials each activity consumes.
ALTER TABLE Process_Flow_Report
  ADD COLUMN IF NOT EXISTS flcr_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS flcr_ouqu_fkey citext,
  ADD COLUMN IF NOT EXISTS flcr_prfl_fkey citext,
  ADD COLUMN IF NOT EXISTS flcr_rotaf_id integer,
  ADD COLUMN IF NOT EXISTS flcr_order integer,
  ADD COLUMN IF NOT EXISTS flcr_oper_code citext,
  ADD COLUMN IF NOT EXISTS flcr_id citext,
  ADD COLUMN IF NOT EXISTS flcr_tempo_padrao numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS flcr_tempo_setup numeric(19,4),
  ADD COLUMN IF NOT EXISTS flcr_tempo_ociosidade numeric(19,4),
  ADD COLUMN IF NOT EXISTS flcr_ignorar_centro_trabalho smallint,
  ADD COLUMN IF NOT EXISTS flcr_divergente_flcr_fkey citext,
  ADD COLUMN IF NOT EXISTS flcr_convergente_flcr_fkey citext,
  ADD COLUMN IF NOT EXISTS flcr_custom_1 citext,
  ADD COLUMN IF NOT EXISTS flcr_grupo_etiqueta numeric(19,2);
ALTER TABLE Process_Flow_Report_Item
  ADD COLUMN IF NOT EXISTS flcri_qtde numeric(19,4) DEFAULT 0;

CREATE UNIQUE INDEX IF NOT EXISTS process_flow_report_id
  ON Process_Flow_Report (flcr_id) WHERE flcr_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS process_flow_report_id_number
  ON Process_Flow_Report (voq_digit_number(substr(flcr_id::text, 2)));
CREATE INDEX IF NOT EXISTS process_flow_report_programming
  ON Process_Flow_Report (flcr_prom_fkey, flcr_sequencia, flcr_order);
CREATE INDEX IF NOT EXISTS process_flow_report_order ON Process_Flow_Report (flcr_pror_fkey);
CREATE INDEX IF NOT EXISTS process_flow_report_item_activity
  ON Process_Flow_Report_Item (flcri_flcr_fkey);

-- The time intervals of an appointment as the shop-floor collector writes them, and the
-- appointment a copy was made from, so that one appointment is copied to a programming once.
ALTER TABLE Production_Order_Moviment_Detail_Times
  ADD COLUMN IF NOT EXISTS pmdt_total_minutos integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pmdt_is_setup smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pmdt_is_retrabalho smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pmdt_interrupcao_oper_fkey citext;
ALTER TABLE Production_Order_Moviment_Detail
  ADD COLUMN IF NOT EXISTS prmd_copia_prmd_fkey citext;
CREATE INDEX IF NOT EXISTS production_order_detail_copy
  ON Production_Order_Moviment_Detail (prmd_copia_prmd_fkey, prmd_prom_fkey);
CREATE INDEX IF NOT EXISTS production_order_detail_times_appointment
  ON Production_Order_Moviment_Detail_Times (pmdt_prmd_fkey);
CREATE INDEX IF NOT EXISTS custom_attributes_values_appointment
  ON Custom_Attributes_Values (catv_prmd_fkey);
