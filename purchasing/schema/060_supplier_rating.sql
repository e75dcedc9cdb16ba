-- What the delivery-time index reads of purchase orders and inbound documents: the order's
-- buyer, the item's first promised and current supplier delivery dates, the inbound
-- document's supplier and the links between inbound items and the order items they received.
-- The purchase order and inbound document areas complete these tables.
ALTER TABLE Buy_Order
  ADD COLUMN IF NOT EXISTS buyo_buye_empl_fkey citext;
ALTER TABLE Buy_Order
  ADD CONSTRAINT buy_order_distributor FOREIGN KEY (buyo_dist_fkey) REFERENCES Distributor (dist_pkey);
CREATE INDEX IF NOT EXISTS buy_order_distributor ON Buy_Order (buyo_dist_fkey);

ALTER TABLE Buy_Order_Iten
  ADD COLUMN IF NOT EXISTS buoi_data_entrega_orig_forn timestamp,  -- first promised by the supplier
  ADD COLUMN IF NOT EXISTS buoi_data_entrega_forn timestamp;       -- the supplier's current date
CREATE INDEX IF NOT EXISTS buy_order_iten_order ON Buy_Order_Iten (buoi_buyo_fkey);

ALTER TABLE Fiscal_Document_In
  ADD COLUMN IF NOT EXISTS fiin_dist_fkey citext;
ALTER TABLE Fiscal_Document_In
  ADD CONSTRAINT fiscal_document_in_distributor FOREIGN KEY (fiin_dist_fkey)
  REFERENCES Distributor (dist_pkey);
CREATE INDEX IF NOT EXISTS fiscal_document_in_distributor ON Fiscal_Document_In (fiin_dist_fkey);
CREATE INDEX IF NOT EXISTS fiscal_document_in_entry_date ON Fiscal_Document_In (fiin_in___date);

-- One link between an inbound item and the purchase-order item it received; a link goes with
-- either of its items.
CREATE TABLE IF NOT EXISTS Fiscal_Document_In_Item_Buy_Order_Item (
  fioi_pkey citext PRIMARY KEY DEFAULT NEWID(),
  fioi_fiit_fkey citext NOT NULL REFERENCES Fiscal_Document_In_Item (fiit_pkey) ON DELETE CASCADE,
  fioi_buoi_fkey citext NOT NULL REFERENCES Buy_Order_Iten (buoi_pkey) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS fioi_inbound_item ON Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey);
CREATE INDEX IF NOT EXISTS fioi_order_item ON Fiscal_Document_In_Item_Buy_Order_Item (fioi_buoi_fkey);

-- The class ranges of the index: upper end (inclusive), lower end (inclusive), label, and the
-- points per day of delay the window starts with.
CREATE TABLE IF NOT EXISTS Report_IPE_Classification (
  ripe_pkey citext PRIMARY KEY,
  ripe_classificacao_inicio numeric(19,4),
  ripe_classificacao_fim numeric(19,4),
  ripe_classificacao citext,
  ripe_pontuacao_por_dia numeric(19,4)
);

-- The index's results, level by level. Every row belongs to one run (`ripN_run`), so runs of
-- several users never mix; a window reads and prints its own run and removes it when it runs
-- again or closes.
CREATE TABLE IF NOT EXISTS Report_IPE_N1 (
  rip1_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rip1_run citext NOT NULL,
  rip1_dist_fkey citext REFERENCES Distributor (dist_pkey) ON DELETE CASCADE,
  rip1_prod_fkey citext,
  rip1_buoi_fkey citext,
  rip1_buoi_qty numeric(19,4),
  rip1_buoi_deli_date timestamp,
  rip1_fiit_fkey citext,
  rip1_fiit_qty numeric(19,4),
  rip1_fiin_date timestamp,
  rip1_atraso integer,
  rip1_ipe double precision,
  rip1_fiin_fkey citext,
  rip1_buyo_fkey citext,
  rip1_participacao double precision,
  rip1_ipe_ponderado double precision
);
CREATE INDEX IF NOT EXISTS report_ipe_n1_run ON Report_IPE_N1 (rip1_run, rip1_buoi_fkey);
CREATE INDEX IF NOT EXISTS report_ipe_n1_fiit ON Report_IPE_N1 (rip1_run, rip1_fiit_fkey);

CREATE TABLE IF NOT EXISTS Report_IPE_N2 (
  rip2_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rip2_run citext NOT NULL,
  rip2_dist_fkey citext REFERENCES Distributor (dist_pkey) ON DELETE CASCADE,
  rip2_prod_fkey citext,
  rip2_buoi_fkey citext,
  rip2_buoi_qty numeric(19,4),
  rip2_buoi_deli_date timestamp,
  rip2_ipe double precision,
  rip2_buyo_fkey citext,
  rip2_participacao double precision,
  rip2_ipe_ponderado double precision
);
CREATE INDEX IF NOT EXISTS report_ipe_n2_run ON Report_IPE_N2 (rip2_run, rip2_dist_fkey);

CREATE TABLE IF NOT EXISTS Report_IPE_N3 (
  rip3_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rip3_run citext NOT NULL,
  rip3_dist_fkey citext REFERENCES Distributor (dist_pkey) ON DELETE CASCADE,
  rip3_ipe numeric(19,2),
  rip3_ipe_classificacao citext
);
CREATE INDEX IF NOT EXISTS report_ipe_n3_run ON Report_IPE_N3 (rip3_run);
