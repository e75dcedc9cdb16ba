-- Receivable titles keep their customer: a customer named on one cannot be deleted. The paid
-- amount is what the customer card's financial history totals; `account_toreceive_customer`
-- already indexes the customer column for the key's check.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_paid_valu numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS account_toreceive_moviment_title
  ON Account_ToReceive_Moviment (remo_tore_fkey);
ALTER TABLE Account_ToReceive
  ADD CONSTRAINT account_toreceive_customer_fk FOREIGN KEY (tore_cust_fkey)
  REFERENCES Customer (cust_pkey);
