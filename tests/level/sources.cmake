set(TARN_LEVEL_TEST_SOURCES
    level/data/LevelsDataTest.cpp
    level/handlers/LevelCompleteHandlerTest.cpp
    level/loading/LevelLoaderTest.cpp
    level/persistence/PlayerPreferencesTest.cpp
)
