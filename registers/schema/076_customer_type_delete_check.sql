-- The customer type register refuses to delete a type that customers use before it deletes;
-- the server does not refuse it itself, so that routines and data loads that retire a type
-- whose customers are being moved elsewhere keep working.
DROP TRIGGER IF EXISTS customer_type_in_use ON Customer_Type;
