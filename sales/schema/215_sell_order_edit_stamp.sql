-- How many times the order was saved through its entry: a workstation that opened the order
-- saves only while the number is still the one it read, so a save never overwrites another
-- workstation's save it has not seen.
ALTER TABLE Sell_Order ADD COLUMN IF NOT EXISTS vivi_edit_stamp bigint NOT NULL DEFAULT 0;
