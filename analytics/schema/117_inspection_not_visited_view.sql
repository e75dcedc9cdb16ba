-- The customers not visited, for the visit report of the customers longest without a visit:
-- one row per active customer with the columns of a visit (sein_), holding its last visit
-- (date and kind, none when never visited) and the customer's own seller. An installation
-- that counts "not visited" its own way replaces the view.
CREATE OR REPLACE VIEW vw_inspection_not_top AS
SELECT C.cust_pkey AS sein_cust_fkey, C.cust_sell_fkey AS sein_sell_fkey, L.sein_date,
       L.sein_tyde_fkey, L.sein_pkey
  FROM Customer C
  LEFT JOIN LATERAL (
    SELECT S.sein_date, S.sein_tyde_fkey, S.sein_pkey
      FROM Seller_Inspection S
     WHERE S.sein_cust_fkey = C.cust_pkey
     ORDER BY S.sein_date DESC NULLS LAST, S.sein_pkey DESC
     LIMIT 1) L ON TRUE;
