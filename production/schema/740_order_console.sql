-- The production order console: the print stamp of the manufacturing-cost report on each
-- programming, the start and end of an appointment's time intervals (an interval without end
-- is an appointment still open on the shop-floor collector), the cause and factory area of a
-- quality report, and the indexes its views read by.
ALTER TABLE Production_Order_Moviment ADD COLUMN IF NOT EXISTS prom_print_aux citext;
ALTER TABLE Production_Order_Moviment_Detail_Times
  ADD COLUMN IF NOT EXISTS pmdt_inicio timestamp,
  ADD COLUMN IF NOT EXISTS pmdt_fim timestamp;
ALTER TABLE RQD
  ADD COLUMN IF NOT EXISTS rrqd_cadef_id integer,
  ADD COLUMN IF NOT EXISTS rrqd_arfab_id integer;

CREATE INDEX IF NOT EXISTS production_order_moviment_print ON Production_Order_Moviment (prom_print_aux);
CREATE INDEX IF NOT EXISTS production_order_moviment_order ON Production_Order_Moviment (prom_pror_fkey);
CREATE INDEX IF NOT EXISTS production_order_itens_order ON Production_Order_Moviment_Itens (poit_pror_fkey);
CREATE INDEX IF NOT EXISTS production_order_history_programming ON Production_Order_Moviment_History (prhy_prom_fkey);
CREATE INDEX IF NOT EXISTS production_order_detail_programming ON Production_Order_Moviment_Detail (prmd_prom_fkey);
CREATE INDEX IF NOT EXISTS production_order_detail_times_open ON Production_Order_Moviment_Detail_Times (pmdt_prmd_fkey) WHERE pmdt_fim IS NULL;
CREATE INDEX IF NOT EXISTS production_order_dependency_order ON Production_Order_Dependency (podp_pror_fkey);
CREATE INDEX IF NOT EXISTS kardex_lote_programming ON Kardex_Lote (klot_prom_fkey);
