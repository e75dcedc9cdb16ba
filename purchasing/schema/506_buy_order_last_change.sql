-- The moment of an order's last save: with its total, the version an approver decides on.
ALTER TABLE Buy_Order ADD COLUMN IF NOT EXISTS buyo_data_alteracao timestamp;
