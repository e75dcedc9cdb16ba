-- The stock-entry packing lists bound to an outgoing document, as its viewer lists them.
ALTER TABLE Romaneio_Entrada
  ADD COLUMN IF NOT EXISTS rment_fiou_fkey citext;
CREATE INDEX IF NOT EXISTS romaneio_entrada_outgoing ON Romaneio_Entrada (rment_fiou_fkey);
