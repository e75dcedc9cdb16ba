-- The contract price of a customer's product, which the customer card's contract-price history
-- lists.
ALTER TABLE Customer_Price
  ADD COLUMN IF NOT EXISTS cupr_pric numeric(19, 4) DEFAULT 0;
