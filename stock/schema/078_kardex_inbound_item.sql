-- The quarantine release and the inbound cancellation find an inbound item's kardex rows by
-- the item; most rows name none.
CREATE INDEX IF NOT EXISTS kardex_inbound_item ON Kardex (kard_fiit_fkey)
  WHERE kard_fiit_fkey IS NOT NULL;
