-- The supplier an outgoing document goes to (a return of a purchase), which the supplier
-- purchase analysis reads on the returns side.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_dist_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_date timestamp,
  ADD COLUMN IF NOT EXISTS fiou_valu numeric(19,4) DEFAULT 0;
ALTER TABLE Fiscal_Document_Out
  ADD CONSTRAINT fiscal_document_out_distributor FOREIGN KEY (fiou_dist_fkey)
  REFERENCES Distributor (dist_pkey);
CREATE INDEX IF NOT EXISTS fiscal_document_out_distributor
  ON Fiscal_Document_Out (fiou_dist_fkey, fiou_date);
