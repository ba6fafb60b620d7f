set(TARN_COMBAT_TEST_SOURCES
    combat/events/CombatEventsTest.cpp
)
